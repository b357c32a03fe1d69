#include "exceptions/core/symbols/embedded_loader.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "exceptions/core/symbols/debug_stream.h"
#include "exceptions/core/symbols/embedded_data.h"
#include "exceptions/core/symbols/modules_list.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/stream.h"

namespace {

constexpr char kRecipients[] = "crafted@example.invalid";

std::string CraftedOptions() {
  TOstrelModuleOptions options("crafted", false);
  options.SetMailRecipients(kRecipients);
  TMemoryStream stream;
  options.SaveToStream(stream);
  return stream.Bytes();
}

/// A copy of the plain library with the data as its trailer, loaded.
HMODULE LoadCrafted(const std::string& name, const EmbeddedData& data) {
  std::string plain = std::string("Z:") + ZR_PLAIN_LIBRARY;  // the host's files, as Wine sees them
  std::ranges::replace(plain, '/', '\\');
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string copy = folder + name;
  if (!CopyFileA(plain.c_str(), copy.c_str(), FALSE)) return nullptr;
  std::ofstream(copy, std::ios::binary | std::ios::app) << BuildDataTrailer(data);
  return LoadLibraryA(copy.c_str());
}

TEST(EmbeddedLoader, AModuleKeepsItsOptionsWhateverItsDebugInformation) {
  const DebugNameCodec codec(kCurrentDataLayout, "", false);
  // Its line table walks past the unit's end, which reads.
  const DebugUnit unit{"crafted", 0x100, 0x10, {{0x100, 3, "Run"}, {0x108, 4, ""}, {0x400, 5, ""}}};
  const std::string walking = WriteDebugStream({unit}, codec);
  std::string lying = walking;
  lying[0] = '\x7F';  // 127 unit records where there is one, which does not
  const struct {
    const char* file;
    std::string debug_information;
    bool indexed;
  } cases[] = {{"crafted_walking.dll", walking, true}, {"crafted_lying.dll", lying, false}};
  // Each stays loaded: another loaded at the same address would be taken for the one before.
  std::vector<UniqueLibrary> loaded;
  for (const auto& c : cases) {
    EmbeddedData data;
    data.options = CraftedOptions();
    data.debug_information = c.debug_information;
    const HMODULE module = loaded.emplace_back(LoadCrafted(c.file, data)).get();
    ASSERT_TRUE(module) << c.file;
    const ModuleRecord record = ModulesList().FindModuleRecord(module);
    ASSERT_TRUE(record) << c.file;
    EXPECT_EQ(record->options->Settings().MailRecipients, kRecipients) << c.file;
    ASSERT_EQ(record->debug_index.has_value(), c.indexed) << c.file;
    if (c.indexed) {
      DebugIndex& index = *record->debug_index;  // NOLINT: asserted above
      const std::optional<LineAnswer> answer = index.Find(0x10F);
      ASSERT_TRUE(answer) << c.file;
      EXPECT_EQ(answer->line, 4);  // NOLINT(bugprone-unchecked-optional-access): asserted above
      EXPECT_FALSE(index.Find(0x110)) << c.file;
    }
  }
}

}  // namespace
