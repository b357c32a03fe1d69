#pragma once

#include <string_view>

/// Whether the program runs inside the development environment. Set by StartOptionsUnit.
inline bool InsideIde = false;

/// Whether a program file, named with or without its folder, is the development environment's.
bool IsDevelopmentEnvironmentProgram(std::string_view program_file);

/// The start step of the library's options unit (its stop step does nothing): sets InsideIde, in
/// the guarded step "OCore.Init".
void StartOptionsUnit();
