#include "exceptions/core/delivery/attachment_names.h"

#include "platform/runtime/file_names.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kStampFormat[] = "yyyymmddhhnnss";
constexpr char kListSeparators[] = ";";

}  // namespace

std::string AttachmentName(std::string_view path, std::optional<TDateTime> time_stamp) {
  std::string name = ExtractFileName(path);
  if (!time_stamp) return name;
  const std::string extension = ExtractFileExt(name);
  return ChangeFileExt(name, "") + "_" + FormatDateTime(kStampFormat, *time_stamp) + extension;
}

std::vector<std::string> SplitList(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  size_t from = 0;
  while (from <= text.size()) {
    size_t to = text.find_first_of(separators, from);
    if (to == std::string_view::npos) to = text.size();
    std::string piece = Trim(text.substr(from, to - from));
    if (!piece.empty()) pieces.push_back(std::move(piece));
    from = to + 1;
  }
  return pieces;
}

std::vector<std::string> CollectAttachments(std::string_view attachment_list,
                                            const std::vector<std::string>& further_files) {
  std::vector<std::string> files = SplitList(attachment_list, kListSeparators);
  for (const std::string& file : further_files) {
    if (!file.empty()) files.push_back(file);
  }
  return files;
}
