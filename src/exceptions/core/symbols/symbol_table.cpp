#include "exceptions/core/symbols/symbol_table.h"

#include "exceptions/core/symbols/byte_reader.h"

std::optional<std::uint32_t> FindSymbolOffset(std::string_view table, std::uint8_t id) {
  if (id == kNoSymbol) return std::nullopt;
  ByteReader reader(table);
  while (reader.Remaining() >= kSymbolEntrySize) {
    SymbolEntry entry;
    reader.Read(entry.id);
    reader.Read(entry.code_offset);
    reader.Skip(4);
    if (entry.id == id) return entry.code_offset;
  }
  return std::nullopt;
}

void AppendSymbolEntry(std::string& table, const SymbolEntry& entry) {
  AppendValue(table, entry.id);
  AppendValue(table, entry.code_offset);
  AppendValue(table, std::uint32_t{0});
}
