#pragma once

// Questions about files that answer false instead of failing.

#include <string>

#include "platform/runtime/date_time.h"

/// The local time of the file's last change, in the two-second steps of a DOS time; 0 when there
/// is no such file.
TDateTime GetFileModifiedTime(const std::string& file);

/// Whether the file can be opened for reading and writing while others share it. The probe
/// creates no file: one that did not exist is removed again.
bool CanOpenForWrite(const std::string& file);

/// Whether the file exists and can be opened for reading while others share it.
bool CanOpenForRead(const std::string& file);

bool FolderExists(const std::string& path);
