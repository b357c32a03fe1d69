#include "exceptions/support/common/unit_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "platform/runtime/exception.h"
#include "platform/runtime/text.h"
#include "platform/runtime/units.h"

namespace {

bool step_ran = false;

void QuietStep() {
  step_ran = true;
}

void FailingStep() {
  throw Exception("disk full");
}

void StandardFailureStep() {
  throw std::runtime_error("bad state");
}

void OddThrowStep() {
  throw 42;
}

void FaultingStep() {
  // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): the step faults on purpose
  *static_cast<volatile int*>(nullptr) = 1;
}

std::string StepError(UnitStep step) {
  try {
    SafeRunUnitStep(step, "OCore.Init");
  } catch (const EAbort&) {
    return "aborted";
  } catch (const Exception& error) {
    return error.Message();
  }
  return "no error";
}

TEST(UnitSteps, WithoutAHookAFailureBecomesOneCriticalError) {
  SafeRunHook = nullptr;
  step_ran = false;
  EXPECT_EQ(StepError(QuietStep), "no error");
  EXPECT_TRUE(step_ran);

  const struct {
    UnitStep step;
    const char* failure;
  } cases[] = {
      {FailingStep, "disk full"},
      {StandardFailureStep, "bad state"},
      {OddThrowStep, "General internal error."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepError(c.step),
              std::string("Critical error at: \"OCore.Init\"\r\nError: \"") + c.failure + "\".");
  }
  EXPECT_TRUE(StepError(FaultingStep)
                  .starts_with("Critical error at: \"OCore.Init\"\r\nError: \"Access violation"))
      << StepError(FaultingStep);
}

std::string hook_text;
int hook_calls = 0;

void RecordHook(const std::string& text) {
  hook_text = text;
  ++hook_calls;
}

void GuardedFailingStep() {
  SafeRunUnitStep(FaultingStep, "OHook.Done");
}

TEST(UnitSteps, AHookTakesTheFailureAndTheStepEndsQuietly) {
  SafeRunHook = RecordHook;
  hook_calls = 0;
  EXPECT_EQ(StepError(FailingStep), "aborted");
  EXPECT_EQ(hook_calls, 1);
  const auto address = reinterpret_cast<std::uintptr_t>(&FailingStep);
  EXPECT_EQ(hook_text, "OCore.Init (Address: " + IntToHex(address, 8) + ")");

  EXPECT_TRUE(RunUnitStep(GuardedFailingStep));
  EXPECT_EQ(hook_calls, 2);
  EXPECT_TRUE(hook_text.starts_with("OHook.Done (Address: ")) << hook_text;

  EXPECT_EQ(StepError(QuietStep), "no error");
  EXPECT_EQ(hook_calls, 2);
  SafeRunHook = nullptr;
}

}  // namespace
