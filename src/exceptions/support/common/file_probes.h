#pragma once

// Questions about files that answer false instead of failing.

#include <windows.h>

#include <string>

#include "platform/runtime/date_time.h"

/// The local time of the file's last change, in the two-second steps of a DOS time; 0 when there
/// is no such file.
TDateTime GetFileModifiedTime(const std::string& file);

/// The same of a file that FindFirstFileA found.
TDateTime FoundFileModifiedTime(const WIN32_FIND_DATAA& found);

/// Whether the file can be opened for reading and writing while others share it. The probe
/// creates no file: one that did not exist is removed again.
bool CanOpenForWrite(const std::string& file);

/// Whether the file exists and can be opened for reading while others share it.
bool CanOpenForRead(const std::string& file);

bool FolderExists(const std::string& path);
