#pragma once

// What a peer sent, made fit to be shown in a message: cut to a length that a box or a log can
// take, with control bytes written as escapes, so that a peer can neither flood a warning nor
// lay out its lines.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kShownPeerText = 200;
inline constexpr std::size_t kShownPeerLines = 2000;
inline constexpr std::string_view kCutMark = "...";

/// One line: every control byte, CR and LF too, as \r, \n, \t or \xNN and a backslash as \\;
/// what goes beyond `limit` characters of that is left out and marked with kCutMark.
std::string ShownPeerText(std::string_view bytes, std::size_t limit = kShownPeerText);

/// Lines ended by CR LF keep their ends; everything else as ShownPeerText shows it. What goes
/// beyond `limit` characters is left out and marked with kCutMark and CR LF.
std::string ShownPeerLines(std::string_view bytes, std::size_t limit = kShownPeerLines);
