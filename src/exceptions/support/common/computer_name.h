#pragma once

#include <string>

/// This computer's name, made fit for a file name (FileSafeComputerName); empty when the system
/// does not tell it.
std::string SafeComputerName();
