#include "exceptions/support/common/default_charset.h"

#include <array>
#include <cstdint>

#include "platform/runtime/text.h"

namespace {

constexpr size_t kCodePageRoom = 6;

UINT DefaultAnsiCodePage() {
  std::array<char, kCodePageRoom> buffer{};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, buffer.data(), buffer.size());
  const auto code_page = TryStrToInt(buffer.data());
  return code_page && *code_page > 0 ? static_cast<UINT>(*code_page) : GetACP();
}

}  // namespace

BYTE DefaultCharset() {
  CHARSETINFO info{};
  // The code page goes in place of the pointer, as TCI_SRCCODEPAGE asks.
  auto* const code_page = reinterpret_cast<DWORD*>(std::uintptr_t{DefaultAnsiCodePage()});
  if (!TranslateCharsetInfo(code_page, &info, TCI_SRCCODEPAGE)) return ANSI_CHARSET;
  return static_cast<BYTE>(info.ciCharset);
}
