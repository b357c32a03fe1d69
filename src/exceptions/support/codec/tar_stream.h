#pragma once

// The tar stream of a report archive: per entry a 512-byte header and the data, padded to whole
// blocks; two zero blocks at the end. Entries are regular files of mode 0644, owner and group 0;
// a name longer than a header holds goes whole into a long-name entry in front of its file.

#include <string>
#include <string_view>

#include "platform/runtime/date_time.h"

inline constexpr size_t kTarBlockSize = 512;
inline constexpr size_t kTarNameLength = 100;  // the header keeps a longer name cut
inline constexpr size_t kTarEndBlocks = 2;

/// Throws EStreamError for data too large for the size field.
void AppendTarEntry(std::string& tar, std::string_view name, std::string_view data,
                    TDateTime modified);

void AppendTarEnd(std::string& tar);
