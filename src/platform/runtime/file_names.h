#pragma once

// Takes Windows file names apart. Nothing here touches the file system.

#include <string>
#include <string_view>

/// The folder, with its trailing backslash or drive colon; empty for a bare name.
std::string ExtractFilePath(std::string_view file_name);

/// The folder without its trailing backslash, which only a root ("C:\") keeps.
std::string ExtractFileDir(std::string_view file_name);

/// The name and extension, without the folder.
std::string ExtractFileName(std::string_view file_name);

/// The extension with its dot; empty when there is none.
std::string ExtractFileExt(std::string_view file_name);

/// `extension` includes its dot; an empty one removes the extension.
std::string ChangeFileExt(std::string_view file_name, std::string_view extension);
