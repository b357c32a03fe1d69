#pragma once

/// The sockets unit's entries in a module's unit table: WinSock 1.1 for the process, taken at
/// start and given back at the end, each step run guarded.
void SocketsUnitStart();
void SocketsUnitStop();
