#pragma once

// Whole-file input and output. Failures are EInOutError, naming the file and the system's reason.

#include <windows.h>

#include <string>
#include <string_view>

/// True for a file, false for a folder.
bool FileExists(const std::string& path);

/// Reads a file even while another program has it open for writing.
std::string ReadFileBytes(const std::string& path);

/// Creates or overwrites a file.
void WriteFileBytes(const std::string& path, std::string_view bytes);

/// Like WriteFileBytes, but a failure leaves the file that was there as it was.
void ReplaceFileBytes(const std::string& path, std::string_view bytes);

/// Writes to an open file or pipe. False, with the last error set, unless every byte was written.
bool WriteAll(HANDLE file, std::string_view bytes);

/// Throws EInOutError for the calling thread's last error: Cannot <verb> file "<path>". <reason>
[[noreturn]] void ThrowFileError(const char* verb, const std::string& path);
