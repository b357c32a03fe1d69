#pragma once

// The names of the files that travel with a report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/date_time.h"

/// The one archive that holds all attachments when they are packed.
inline constexpr char kArchiveFileName[] = "CompressFiles.tgz";

/// The file name without its folder; with a time stamp, base name "_" "yyyymmddhhnnss" extension.
std::string AttachmentName(std::string_view path, std::optional<TDateTime> time_stamp);

/// The trimmed, non-empty pieces of a text split at any of `separators`.
std::vector<std::string> SplitList(std::string_view text, std::string_view separators);

/// The files named by the options (separated by ";"), then each further file whose name is not
/// empty, in the order given.
std::vector<std::string> CollectAttachments(std::string_view attachment_list,
                                            const std::vector<std::string>& further_files);
