#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "exceptions/support/common/jump_thunk.h"
#include "exceptions/support/common/readable_memory.h"

namespace {

constexpr size_t kPage = 4096;

/// Adjacent pages whose states and protections a test chooses; all start reserved only.
class Pages {
 public:
  explicit Pages(size_t count)
      : base_(
            static_cast<char*>(VirtualAlloc(nullptr, count * kPage, MEM_RESERVE, PAGE_NOACCESS))) {}
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;
  ~Pages() { VirtualFree(base_, 0, MEM_RELEASE); }

  char* operator[](size_t index) const { return base_ + index * kPage; }

  /// Commits a page, lets `fill` write to it, then gives it its protection.
  template <typename Fill>
  void Commit(size_t index, DWORD protection, Fill fill) {
    ASSERT_TRUE(VirtualAlloc((*this)[index], kPage, MEM_COMMIT, PAGE_READWRITE));
    fill((*this)[index]);
    DWORD previous;
    ASSERT_TRUE(VirtualProtect((*this)[index], kPage, protection, &previous));
  }
  void Commit(size_t index, DWORD protection) {
    Commit(index, protection, [](char*) {});
  }

 private:
  char* base_;
};

/// FF 25 and the slot's address: jmp [slot].
void WriteIndirectJump(char* at, const void* slot) {
  const unsigned char jump[] = {0xFF, 0x25};
  std::memcpy(at, jump, sizeof jump);
  const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(slot));
  std::memcpy(at + sizeof jump, &address, sizeof address);
}

TEST(ReadableMemory, ARangeMayOnlyCrossIntoReadableCommittedRegions) {
  Pages pages(6);
  pages.Commit(0, PAGE_READWRITE);
  pages.Commit(1, PAGE_READONLY);
  // 2 stays reserved.
  pages.Commit(3, PAGE_READWRITE | PAGE_GUARD);
  pages.Commit(4, PAGE_NOACCESS);
  pages.Commit(5, PAGE_EXECUTE_READ);

  EXPECT_TRUE(IsReadableRange(pages[1] - 4, 8));
  EXPECT_EQ(IsCodeReadable(pages[1] - 4, 8), 4 + kPage);
  EXPECT_TRUE(IsReadableRange(pages[2] - 8, 8));
  EXPECT_FALSE(IsReadableRange(pages[2] - 4, 8));
  EXPECT_EQ(IsCodeReadable(pages[2] - 4, 8), 0U);
  EXPECT_FALSE(IsReadableRange(pages[3], 1));
  EXPECT_FALSE(IsReadableRange(pages[4], 1));
  EXPECT_FALSE(IsReadableRange(pages[5] - 1, 2));
  EXPECT_TRUE(IsReadableRange(pages[5], kPage));
  EXPECT_TRUE(IsReadableRange(pages[2], 0));
  EXPECT_TRUE(IsReadableRange(nullptr, 0));
  EXPECT_FALSE(IsReadableRange(nullptr, 1));
}

TEST(ReadableMemory, OnlyAPlainReadableProtectionCounts) {
  const struct {
    DWORD protection;
    bool readable;
  } cases[] = {
      {PAGE_READONLY, true},
      {PAGE_READWRITE, true},
      {PAGE_WRITECOPY, true},
      {PAGE_EXECUTE, true},
      {PAGE_EXECUTE_READ, true},
      {PAGE_EXECUTE_READWRITE, true},
      {PAGE_EXECUTE_WRITECOPY, true},
      {0, false},
      {PAGE_NOACCESS, false},
      {PAGE_READWRITE | PAGE_GUARD, false},
      {PAGE_READWRITE | PAGE_NOCACHE, false},
      {PAGE_EXECUTE_READ | PAGE_NOCACHE, false},
      {PAGE_READONLY | PAGE_WRITECOMBINE, false},
      {PAGE_READONLY | PAGE_READWRITE, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsReadableProtection(c.protection), c.readable) << std::hex << c.protection;
  }
}

// A live no-cache page is judged by the protection that the system reports for it; where the
// system keeps the no-cache bit, the page is unreadable.
TEST(ReadableMemory, ANoCachePageIsJudgedByItsReportedProtection) {
  Pages pages(1);
  pages.Commit(0, PAGE_READWRITE | PAGE_NOCACHE);
  MEMORY_BASIC_INFORMATION region;
  ASSERT_EQ(VirtualQuery(pages[0], &region, sizeof region), sizeof region);
  EXPECT_EQ(IsReadableRange(pages[0], 1), IsReadableProtection(region.Protect));
  if (region.Protect & PAGE_NOCACHE) {
    EXPECT_FALSE(IsReadableRange(pages[0], 1));
  }
  RecordProperty("reported_protection", static_cast<int>(region.Protect));
  std::printf("no-cache page reported with protection 0x%lx\n", region.Protect);
}

TEST(JumpThunk, FollowsOnlyAWholeReadableIndirectJump) {
  Pages pages(3);
  const auto* const target = reinterpret_cast<const void*>(std::uintptr_t{0x12345678});
  char* const code = pages[0];
  char* const near_end = pages[2] - 6;
  pages.Commit(0, PAGE_READWRITE, [&](char* page) {
    std::memcpy(page + 64, &target, sizeof target);
    WriteIndirectJump(page, page + 64);
    WriteIndirectJump(page + 16, pages[2]);
    page[32] = static_cast<char>(0xE9);  // a direct jump
  });
  pages.Commit(1, PAGE_EXECUTE_READ, [&](char*) { WriteIndirectJump(near_end, code + 64); });

  EXPECT_EQ(ResolveJumpThunk(code), target);
  EXPECT_EQ(ResolveJumpThunk(code + 16), code + 16);  // the slot cannot be read
  EXPECT_EQ(ResolveJumpThunk(code + 32), code + 32);
  EXPECT_EQ(ResolveJumpThunk(near_end), near_end);  // fewer than 8 bytes can be read
  EXPECT_EQ(ResolveJumpThunk(pages[2]), pages[2]);
}

}  // namespace
