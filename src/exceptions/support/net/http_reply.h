#pragma once

#include <string_view>

/// Whether the raw headers of a reply, as the Internet functions give them (lines ended by CR LF),
/// come from a server: a status line "HTTP/d.d NNN" with at least one header line after it.
/// For a reply without a status line (a server that closes without a word, or answers with
/// something else) the system makes up a bare "HTTP/1.0 200" without header lines, which no
/// server sends.
bool IsServerReply(std::string_view raw_headers);
