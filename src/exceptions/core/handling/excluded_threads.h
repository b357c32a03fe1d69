#pragma once

#include <windows.h>

/// Threads whose exceptions the library leaves alone. None is excluded at first.
void ExcludeThread(DWORD thread_id);
void IncludeThread(DWORD thread_id);
bool IsThreadIncluded(DWORD thread_id);
