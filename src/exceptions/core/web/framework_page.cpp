#include "exceptions/core/web/framework_page.h"

#include "exceptions/support/codec/gzip_file.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kHtmlContentType = "text/html";
constexpr std::string_view kGzipMagic = "\x1F\x8B";

bool IsOwnPage(std::string_view html, std::string_view own_id_comment) {
  return !own_id_comment.empty() && html.find(own_id_comment) != std::string_view::npos;
}

std::optional<std::string> Gunzip(std::string content) {
  TMemoryStream source(std::move(content));
  TMemoryStream unpacked;
  try {
    GunzipStream(source, unpacked);
  } catch (const Exception&) {
    return std::nullopt;  // a damaged page is not kept, in part or at all
  }
  return unpacked.Bytes();
}

}  // namespace

std::optional<FrameworkPage> ReadFrameworkPage(std::string_view content_type, std::string content,
                                               std::string_view own_id_comment) {
  if (!SameText(Trim(content_type), kHtmlContentType)) return std::nullopt;
  if (IsOwnPage(content, own_id_comment)) return std::nullopt;
  FrameworkPage page;
  page.compressed = content.starts_with(kGzipMagic);
  page.html = page.compressed ? Gunzip(std::move(content)) : std::optional(std::move(content));
  if (page.html && IsOwnPage(*page.html, own_id_comment)) return std::nullopt;
  return page;
}
