#pragma once

// What the library keeps of a page that the hosted web framework sends: its HTML, unpacked when
// the framework compressed it, and whether it did.

#include <optional>
#include <string>
#include <string_view>

struct FrameworkPage {
  bool compressed = false;  // the content came as gzip data
  /// The page as the browser shows it; nothing when it could not be unpacked.
  std::optional<std::string> html;
};

/// Nothing for content that is not "text/html" (any letter case) and for the library's own
/// error page, which carries `own_id_comment` (when that is not empty).
std::optional<FrameworkPage> ReadFrameworkPage(std::string_view content_type, std::string content,
                                               std::string_view own_id_comment);
