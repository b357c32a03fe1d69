#pragma once

#include <string>
#include <vector>

/// A folder of the temporary folder that belongs to one send: the files that travel with a
/// report keep their names there without meeting another send's or another program's. The
/// folder and what is left in it go with the object: the files named through it by name, and any
/// other only when the folder holds more.
class SendFolder {
 public:
  /// Throws EInOutError when no folder can be made.
  SendFolder();
  SendFolder(const SendFolder&) = delete;
  SendFolder& operator=(const SendFolder&) = delete;
  ~SendFolder();

  /// The folder with its trailing backslash.
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name);

 private:
  std::string path_;
  std::vector<std::string> names_;  // of the files that File gave out
};
