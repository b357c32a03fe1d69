#include "platform/gui/file_dialogs.h"

#include <vector>

#include "platform/runtime/exception.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/text.h"

namespace {

constexpr size_t kNameRoom = 4096;

/// The system wants the parts ended by NUL characters and the whole by one more.
std::string SystemFilter(const std::string& filter) {
  std::string parts = filter;
  for (char& character : parts) {
    if (character == '|') character = '\0';
  }
  if (parts.empty() || parts.back() != '\0') parts += '\0';
  return parts + '\0';
}

DWORD Flags(const TOpenOptions& options) {
  DWORD flags = OFN_EXPLORER | OFN_HIDEREADONLY;
  if (options.ReadOnly) flags = (flags & ~OFN_HIDEREADONLY) | OFN_READONLY;
  if (options.PathMustExist) flags |= OFN_PATHMUSTEXIST;
  if (options.FileMustExist) flags |= OFN_FILEMUSTEXIST;
  if (options.OverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
  if (options.ShareAware) flags |= OFN_SHAREAWARE;
  if (options.NoTestFileCreate) flags |= OFN_NOTESTFILECREATE;
  if (options.EnableSizing) flags |= OFN_ENABLESIZING;
  return flags;
}

}  // namespace

bool TOpenDialog::Execute(HWND owner) {
  const std::string filter = SystemFilter(Filter);
  std::vector<char> name(kNameRoom, '\0');
  FileName.copy(name.data(), name.size() - 1);
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  request.nFilterIndex = FilterIndex;
  request.lpstrFile = name.data();
  request.nMaxFile = static_cast<DWORD>(name.size());
  request.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
  request.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  request.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
  request.Flags = Flags(Options);
  if (!Run(request)) {
    if (const DWORD error = CommDlgExtendedError()) {
      throw Exception(Format("The file dialog failed with error %lu", error));
    }
    return false;
  }
  FileName = name.data();
  FilterIndex = static_cast<int>(request.nFilterIndex);
  std::string extension = ExtractFileExt(FileName);
  if (!extension.empty()) extension.erase(0, 1);
  extension_different_ = (request.Flags & OFN_EXTENSIONDIFFERENT) != 0 ||
                         (!DefaultExt.empty() && !SameText(extension, DefaultExt));
  return true;
}
