#include "exceptions/core/util/class_tests.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/runtime/exception.h"

namespace {

constexpr auto kReadable = [](const void*, size_t) { return true; };

class EQuiet : public EAbort {};

struct Mixin {
  virtual ~Mixin() = default;
  int mixed = 0;
};

namespace inner {
class EBoth : public Mixin, public EQuiet {};
}  // namespace inner

TEST(ClassTests, AncestryByNameThroughSingleAndMultipleBases) {
  const EQuiet quiet;
  const inner::EBoth both;
  const std::runtime_error standard("x");

  EXPECT_TRUE(ObjectInheritsFromName(&quiet, " eabort ", kReadable));
  EXPECT_TRUE(ObjectInheritsFromName(&both, "Exception", kReadable));
  EXPECT_TRUE(ObjectInheritsFromName(&both, "EBoth", kReadable));
  EXPECT_TRUE(ObjectInheritsFromName(&standard, "exception", kReadable));
  EXPECT_FALSE(ObjectInheritsFromName(&standard, "EAbort", kReadable));
  EXPECT_TRUE(ObjectInheritsFrom(&both, typeid(Mixin), kReadable));
  EXPECT_TRUE(ObjectInheritsFromAny(&standard, {nullptr, &typeid(std::exception)}, kReadable));

  EXPECT_FALSE(IsReportableObject(&both, kReadable));
  EXPECT_TRUE(IsReportableObject(&standard, kReadable));
  EXPECT_TRUE(ObjectInheritsFromNameUnchecked(&both, "EAbort"));
}

TEST(ClassTests, NoValidClassBehindPlainValues) {
  const std::uintptr_t value = 42;
  const void* const table = nullptr;
  EXPECT_FALSE(IsValidObject(nullptr, kReadable));
  EXPECT_FALSE(IsValidObject(&table, kReadable));
  EXPECT_FALSE(IsValidClassRef(nullptr, kReadable));
  const auto above_zero_page = [](const void* at, size_t) {
    return reinterpret_cast<std::uintptr_t>(at) >= 4096;
  };
  EXPECT_FALSE(ObjectInheritsFromName(&value, "int", above_zero_page));
}

TEST(ClassTests, ReadsNothingThatTheProbeRefuses) {
  const EQuiet quiet;
  const auto* const object = reinterpret_cast<const char*>(&quiet);
  EXPECT_TRUE(IsValidObject(&quiet, kReadable));
  // Refusing the name's last byte, or the object itself, makes the object invalid.
  const char* const name = typeid(EQuiet).name();
  EXPECT_FALSE(IsValidObject(&quiet, [&](const void* at, size_t) {
    return at != name + std::char_traits<char>::length(name);
  }));
  EXPECT_FALSE(IsValidObject(&quiet, [&](const void* at, size_t size) {
    return !(at <= object && object < static_cast<const char*>(at) + size);
  }));
  // A refused base ends the walk up the ancestry.
  EXPECT_FALSE(ObjectInheritsFromName(
      &quiet, "EAbort", [&](const void* at, size_t) { return at != &typeid(EAbort); }));
}

TEST(ClassTests, ShortClassNames) {
  EXPECT_EQ(ShortClassName("6EAbort"), "EAbort");
  EXPECT_EQ(ShortClassName("N5inner5EBothE"), "EBoth");
  EXPECT_EQ(ShortClassName("*N12_GLOBAL__N_16EQuietE"), "EQuiet");
  EXPECT_EQ(ShortClassName("St13runtime_error"), "runtime_error");
  EXPECT_EQ(ShortClassName("i"), "");
  EXPECT_EQ(ShortClassName("9Short"), "");
  EXPECT_EQ(ShortClassName("N5innerE3Bad"), "");
}

}  // namespace
