#pragma once

// Single-member gzip files (RFC 1952).

#include <string>
#include <string_view>

#include "platform/runtime/stream.h"

/// A gzip member that carries `content` compressed at level 9 and the original file name
/// `member_name`, with no modification time. Throws OZlibError.
std::string GzipBytes(std::string_view content, std::string_view member_name);

/// Appends the content of the gzip member that starts at the source's position to
/// `destination`, and leaves the source just behind the member. Every header field is
/// understood (extra field, name, comment, header check). Throws EStreamError when the data is
/// not a gzip member, ends early, or fails its checks; whatever inflated before the fault has
/// then been appended all the same.
void GunzipStream(TMemoryStream& source, TStream& destination);
