#include "exceptions/core/report/stack_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// A piece of code and a stack in ordinary memory: the probe lets through what lies in them, and
// one more range that stands for the slot of an absolute indirect call.
struct FakeProcess {
  static constexpr std::uintptr_t kReadableSlot = 0x1000;
  static constexpr std::uintptr_t kUnreadableSlot = 0x2000;

  std::vector<std::uint8_t> code = std::vector<std::uint8_t>(256, 0x90);
  std::vector<std::uintptr_t> stack = std::vector<std::uintptr_t>(16, 0);
  const std::uintptr_t* unreadable_slot = nullptr;  // one stack slot that the probe refuses

  bool Readable(const void* address, size_t size) const {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const auto within = [&](const void* base, size_t length) {
      const auto start = reinterpret_cast<std::uintptr_t>(base);
      return at >= start && at + size <= start + length;
    };
    if (unreadable_slot && at < reinterpret_cast<std::uintptr_t>(unreadable_slot + 1) &&
        at + size > reinterpret_cast<std::uintptr_t>(unreadable_slot))
      return false;
    return within(code.data(), code.size()) ||
           within(stack.data(), stack.size() * sizeof(std::uintptr_t)) ||
           (at >= kReadableSlot && at + size <= kReadableSlot + 4);
  }

  // Puts the bytes so that they end at `end`, and returns the address just behind them.
  std::uintptr_t Put(size_t end, std::initializer_list<std::uint8_t> bytes) {
    std::memcpy(code.data() + end - bytes.size(), bytes.begin(), bytes.size());
    return At(end);
  }
  std::uintptr_t At(size_t offset) const {
    return reinterpret_cast<std::uintptr_t>(code.data()) + offset;
  }
  std::uintptr_t RelativeCall(size_t end, size_t target) {
    const auto displacement = static_cast<std::int32_t>(At(target) - At(end));
    std::uint8_t bytes[4];
    std::memcpy(bytes, &displacement, 4);
    return Put(end, {0xE8, bytes[0], bytes[1], bytes[2], bytes[3]});
  }

  TOstrelStackList Scan(ScanRequest request = {}) {
    const auto readable = [this](const void* address, size_t size) {
      return Readable(address, size);
    };
    const auto thunk = [](const void* address) { return address; };
    const auto guarded = [](FunctionRef<void()> body) {
      body();
      return true;
    };
    const auto lookup = [this](const void* address, CallStackEntry& entry) {
      entry.address = address;
      entry.module_handle = code.data();
      entry.kind = EntryKind::kDebugInfo;
      entry.line = static_cast<int>(reinterpret_cast<std::uintptr_t>(address) - At(0));
    };
    if (!request.stack_start) {
      request.stack_start = stack.data();
      request.stack_end = stack.data() + stack.size();
    }
    const ScanMemory memory{readable, thunk, guarded};
    return BuildCallStack(request, memory, lookup);
  }
};

std::vector<int> Offsets(const TOstrelStackList& list) {
  std::vector<int> offsets;
  for (const CallStackEntry& entry : list) offsets.push_back(entry.line);
  return offsets;
}

TEST(StackScan, EachFormOfIndirectCallGivesItsCallSite) {
  const std::uint8_t readable[4] = {0x00, 0x10, 0, 0};  // kReadableSlot
  const std::uint8_t unreadable[4] = {0x00, 0x20, 0, 0};
  const struct {
    const char* form;
    std::initializer_list<std::uint8_t> bytes;
    bool taken;
  } cases[] = {
      {"CALL EBX", {0xFF, 0xD3}, true},
      {"CALL [EAX]", {0xFF, 0x10}, true},
      {"CALL [EDI]", {0xFF, 0x17}, true},
      {"no CALL [disp32] without register", {0xFF, 0x15}, false},
      {"CALL [EBP+8]", {0xFF, 0x55, 0x08}, true},
      {"CALL [ESI+disp32]", {0xFF, 0x96, 1, 2, 3, 4}, true},
      {"CALL [ESP]", {0xFF, 0x14, 0x24}, true},
      {"no CALL [ESP] with another index", {0xFF, 0x14, 0x25}, false},
      {"CALL [ESP+8]", {0xFF, 0x54, 0x24, 0x08}, true},
      {"CALL [ESP+disp32]", {0xFF, 0x94, 0x24, 1, 2, 3, 4}, true},
      {"CALL [readable]", {0xFF, 0x15, readable[0], readable[1], readable[2], readable[3]}, true},
      {"CALL [unreadable]",
       {0xFF, 0x15, unreadable[0], unreadable[1], unreadable[2], unreadable[3]},
       false},
      {"JMP EAX", {0xFF, 0xE0}, false},
      {"PUSH [EAX]", {0xFF, 0x30}, false},
  };
  for (const auto& test : cases) {
    FakeProcess process;
    process.stack[3] = process.Put(100, test.bytes);
    const int site = 100 - static_cast<int>(test.bytes.size());
    EXPECT_EQ(Offsets(process.Scan()), test.taken ? std::vector<int>{site} : std::vector<int>{})
        << test.form;
  }
}

TEST(StackScan, RelativeCallAddsTheCalledRoutineFirst) {
  FakeProcess process;
  process.stack[0] = process.RelativeCall(50, 200);
  EXPECT_EQ(Offsets(process.Scan()), (std::vector<int>{200, 45}));

  ScanRequest no_targets;
  no_targets.follow_call_targets = false;
  EXPECT_EQ(Offsets(process.Scan(no_targets)), (std::vector<int>{45}));

  // A routine that begins with a relative call is not named itself.
  process.Put(201, {0xE8});
  EXPECT_EQ(Offsets(process.Scan()), (std::vector<int>{45}));
}

TEST(StackScan, RelativeCallIntoUnreadableCodeAddsNothing) {
  FakeProcess process;
  const auto displacement = static_cast<std::int32_t>(0x40000000);
  std::uint8_t bytes[4];
  std::memcpy(bytes, &displacement, 4);
  process.stack[5] = process.Put(60, {0xE8, bytes[0], bytes[1], bytes[2], bytes[3]});
  EXPECT_TRUE(process.Scan().empty());
}

TEST(StackScan, FirstAddressHeadsTheListAndUnreadableSlotsAreSkipped) {
  FakeProcess process;
  process.stack[2] = process.Put(80, {0xFF, 0xD0});
  process.stack[9] = process.Put(120, {0xFF, 0xD1});
  process.unreadable_slot = &process.stack[9];
  ScanRequest request;
  request.first_address = reinterpret_cast<const void*>(process.At(10));
  request.thread_id = 77;
  request.live_stack = false;
  const TOstrelStackList list = process.Scan(request);
  EXPECT_EQ(Offsets(list), (std::vector<int>{10, 78}));
  for (const CallStackEntry& entry : list) {
    EXPECT_EQ(entry.thread_id, 77u);
    EXPECT_FALSE(entry.live_stack);
  }
}

TEST(StackScan, RepeatedAddressMarksTheEarlierEntry) {
  FakeProcess process;
  const std::uintptr_t inner = process.Put(40, {0xFF, 0xD0});
  const std::uintptr_t outer = process.Put(90, {0xFF, 0xD2});
  process.stack = {inner, inner, outer, outer, 0, outer};
  const TOstrelStackList list = process.Scan();
  std::vector<int> kinds;
  for (const CallStackEntry& entry : list) kinds.push_back(entry.kind);
  // A marked entry no longer counts, so of three equal entries in a row the last stays.
  EXPECT_EQ(kinds, (std::vector<int>{0, 4, 0, 0, 4}));
}

TEST(StackScan, KindsAndWindowChooseTheEntries) {
  FakeProcess process;
  for (size_t slot = 0; slot < 6; ++slot)
    process.stack[slot] = process.Put(20 + 10 * slot, {0xFF, 0xD0});
  ScanRequest window;
  window.first_index = 2;
  window.maximum_count = 3;
  EXPECT_EQ(Offsets(process.Scan(window)), (std::vector<int>{38, 48, 58}));

  ScanRequest other_kinds;
  other_kinds.kinds = StackKindSet(0x0F);
  EXPECT_TRUE(process.Scan(other_kinds).empty());
}

TEST(StackScan, LongStackIsScannedOverItsFirst102400Bytes) {
  FakeProcess process;
  process.stack.assign(200'000 / sizeof(std::uintptr_t), 0);
  const std::uintptr_t ret = process.Put(30, {0xFF, 0xD0});
  const size_t last_inside = kStackCopyLimit / sizeof(std::uintptr_t) - 1;
  process.stack[last_inside] = ret;
  process.stack[last_inside + 1] = process.Put(60, {0xFF, 0xD0});
  process.stack.back() = process.Put(90, {0xFF, 0xD0});
  EXPECT_EQ(Offsets(process.Scan()), (std::vector<int>{28}));
}

TEST(CallStackKinds, DebugInformationAlwaysAndExportsAsTheOptionsSay) {
  EXPECT_EQ(CallStackKinds(StackOptionSet(0)).Value(), 0x10);
  EXPECT_EQ(CallStackKinds(StackOptionSet(0x01)).Value(), 0x14);
  EXPECT_EQ(CallStackKinds(StackOptionSet(0x1F)).Value(), 0x1C);
  EXPECT_FALSE(StackKindSet(0xFF).Has(8));
}

}  // namespace
