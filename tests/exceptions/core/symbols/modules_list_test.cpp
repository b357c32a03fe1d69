#include "exceptions/core/symbols/modules_list.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "exceptions/core/symbols/address_lookup.h"

namespace {

// A system library that the test program does not link, so that it can come and go.
constexpr char kLibrary[] = "winmm.dll";

ModuleRecord RecordInList(HMODULE module) {
  TOstrelModulesList& list = ModulesList();
  for (size_t i = 0; i < list.Count(); ++i)
    if (list.Items(i)->handle == module) return list.Items(i);
  return nullptr;
}

TEST(ModulesList, EnumerationListsTheProcessAndAskingMakesTheRecordInFull) {
  HMODULE library = LoadLibraryA(kLibrary);
  ASSERT_TRUE(library);
  ModulesList().EnumLoadedModules();
  TOstrelModulesList& list = ModulesList();
  for (size_t i = 1; i < list.Count(); ++i)
    EXPECT_LT(list.Items(i - 1)->handle, list.Items(i)->handle);
  const ModuleRecord listed = RecordInList(library);
  ASSERT_TRUE(listed);
  // Made during the enumeration: neither kind nor exports.
  EXPECT_EQ(listed->kind, ModuleKind::Unknown);
  EXPECT_TRUE(listed->functions.empty());

  const ModuleRecord full = list.FindModuleRecord(library);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->kind, ModuleKind::Library);
  EXPECT_FALSE(full->functions.empty());
  EXPECT_EQ(list.FindModuleRecord(GetModuleHandleA(nullptr))->kind, ModuleKind::Program);

  // An exported routine is named from the export table.
  TOstrelDebugInfo info;
  GetDebugInfo(reinterpret_cast<void*>(GetProcAddress(library, "timeGetTime")), 7, true, info);
  EXPECT_EQ(info.kind, DebugInfoKind::ExportedProcedure);
  EXPECT_EQ(info.procedure_name, "timeGetTime");
  EXPECT_EQ(info.module, full);
  EXPECT_EQ(info.thread_id, 7u);

  // Once the library is gone the list drops its record; what still holds it keeps it whole.
  ASSERT_TRUE(FreeLibrary(library));
  ASSERT_FALSE(GetModuleHandleA(kLibrary));
  list.EnumLoadedModules();
  EXPECT_FALSE(RecordInList(library));
  EXPECT_NE(full->file_name.find(kLibrary), std::string::npos);
  EXPECT_FALSE(list.FindModuleRecord(library));
}

TEST(ModulesList, EveryExportHasTheAddressThatGetProcAddressGivesForIt) {
  // kernel32 forwards many of its exports to other modules.
  for (const char* name : {"kernel32.dll", "ntdll.dll", "msvcrt.dll", "user32.dll"}) {
    HMODULE library = LoadLibraryA(name);
    ASSERT_TRUE(library) << name;
    TOstrelFunctionsList functions;
    ASSERT_TRUE(LoadExportedFunctions(library, functions)) << name;
    EXPECT_GT(functions.size(), 500u) << name;
    for (size_t i = 0; i < functions.size(); ++i) {
      const TOstrelFunctionInfo& function = functions[i];
      ASSERT_EQ(function.address, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(
                                      GetProcAddress(library, function.name.c_str()))))
          << name << " " << function.name;
      if (i > 0) {
        EXPECT_LE(functions[i - 1].address, function.address);
      }
    }
    FreeLibrary(library);
  }
}

TEST(ModulesList, VersionTextsOfASystemLibraryAndNoneForAMissingFile) {
  char system[MAX_PATH];
  ASSERT_TRUE(GetSystemDirectoryA(system, MAX_PATH));
  std::string description, version;
  GetVersionTexts(std::string(system) + "\\kernel32.dll", description, version);
  EXPECT_FALSE(description.empty());
  EXPECT_NE(version, "");
  GetVersionTexts("C:\\no such folder\\none.dll", description, version);
  EXPECT_EQ(description, "");
  EXPECT_EQ(version, "");
  EXPECT_EQ(GetFileSizeLow("C:\\no such folder\\none.dll"), 0u);
}

}  // namespace
