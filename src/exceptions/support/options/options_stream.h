#pragma once

// The options stream: how a module's options travel, in the program file's embedded data and
// between the modules of a process. Numbers are little-endian and as wide as their field; texts
// are scrambled (scrambled_text.h). Which fields a stream holds depends on its layout version,
// which the stream itself does not carry.

#include <cstdint>
#include <string>
#include <vector>

#include "exceptions/support/options/module_settings.h"
#include "platform/runtime/stream.h"

/// The layout that WriteOptionsStream writes. Every layout from 500 on holds the same fields.
inline constexpr std::uint16_t kOptionsLayoutVersion = 514;
/// The oldest layout that can be read.
inline constexpr std::uint16_t kOldestOptionsLayout = 400;

/// Everything the stream carries: the settings and the exception filter, whose entries pair a
/// class name with the message of the same index.
struct StreamedOptions {
  ModuleSettings settings;
  std::vector<std::string> filter_class_names;
  std::vector<std::string> filter_messages;
};

/// Writes the newest layout. The shorter filter list is padded with empty texts.
void WriteOptionsStream(TStream& stream, const StreamedOptions& options);

/// Reads a stream of the layout `version` over `options`: fields that the layout lacks keep their
/// values, and older layouts are converted. Throws EStreamError, and returns nothing, when the
/// version is unknown, the stream ends early or holds a count out of range.
StreamedOptions ReadOptionsStream(TStream& stream, std::uint16_t version, StreamedOptions options);
