#pragma once

/// Routes this module's calls of kernel32's CreateThread, ResumeThread and ExitThread (the
/// program's own and those of the run-time linked into it) to the thread registry's hooks. The
/// hooking unit's stop step gives the imports back.
void RedirectThreadImports();
