#include "exceptions/core/util/last_raise.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/hooks.h"
#include "platform/runtime/scope_exit.h"

namespace {

TEST(LastRaise, GivesTheObjectOnlyWhileItsExceptionLives) {
  RaiseProc = [](const Raise& raise) { RememberRaise(raise.object, raise.address, true); };
  const ScopeExit unhook([] { RaiseProc = nullptr; });

  const void* thrown = nullptr;
  try {
    throw std::runtime_error("first");
  } catch (const std::runtime_error& error) {
    thrown = &error;
    EXPECT_EQ(CurrentRaise().object, thrown);
    EXPECT_EQ(LastKnownRaise().object, thrown);
    EXPECT_TRUE(IsLiveException(thrown));
  }
  // The object is freed now; the mark stays, but nobody is handed it.
  EXPECT_FALSE(IsLiveException(thrown));
  EXPECT_EQ(CurrentRaise().object, nullptr);
  const LastRaise known = LastKnownRaise();
  EXPECT_EQ(known.object, nullptr);
  EXPECT_NE(known.address, nullptr);

  RememberRaise(nullptr, nullptr, false);  // the clean-up after a handling
  EXPECT_EQ(CurrentRaise().address, nullptr);
  EXPECT_EQ(LastKnownRaise().address, known.address);
}

}  // namespace
