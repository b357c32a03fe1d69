#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/handles.h"

/// The text file that the server files lines in. Each line goes to the system at once, so that a
/// crash or kill of the server loses nothing it has answered for.
class LogFile {
 public:
  explicit LogFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool IsOpen() const { return static_cast<bool>(file_); }

  /// Opens for appending; a missing file is created. Throws EInOutError.
  void Open();
  /// Writes the line and CR LF. Throws EInOutError, also when the file is not open.
  void Append(std::string_view line);
  /// Throws EInOutError when the system refuses.
  void Close();

 private:
  std::string path_;
  UniqueHandle file_;
};
