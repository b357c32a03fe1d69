#pragma once

// The GUI application object's two exception routines, found by the numbers that the module's
// embedded symbol table gives them and spliced, so that an exception that the application object
// would show goes to the library first, with the application as its raiser.

/// Symbol numbers of the routines, as the build step writes them into the symbol table.
inline constexpr unsigned char kHandleExceptionSymbol = 0;
inline constexpr unsigned char kShowExceptionSymbol = 1;

/// Splices whichever of the two the table names; a module without them is left as it is.
void HookApplicationRoutines();
