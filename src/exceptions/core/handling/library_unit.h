#pragma once

// The library's unit in a program's unit table, ahead of the program's own units:
//
//   Unit units[] = {{OstrelLogUnitStart, OstrelLogUnitStop}, ...the program's units...};
//
// Its start takes over the handling of the module's exceptions; its stop gives it back. A
// failure of either is reported as an internal error, and the program goes on.

/// Once per process; later calls do nothing.
void OstrelLogUnitStart();
void OstrelLogUnitStop();

/// The steps themselves.
void InstallHandlers();
void RemoveHandlers();
