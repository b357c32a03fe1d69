#pragma once

#include <windows.h>

#include <typeinfo>

/// The export's calling convention: object, address and raiser type in EAX, EDX and ECX, the
/// module handle on the stack, which the export removes; the result in AL.
#define ZR_REGISTER_CALL __attribute__((regparm(3), stdcall))

/// Export 1: hands an exception that another module, or a routine of the program, has met to the
/// library of this module. `object` may be null, or no object: the exception being raised then
/// stands in for it. True: the caller's own handling shall go on; false: the library has dealt
/// with the exception. A module that is not the program hands it on to the program's library.
extern "C" bool ZR_REGISTER_CALL ExceptionManager(void* object, const void* address,
                                                  unsigned char raiser_type, HMODULE module);

/// ExceptionManager for a thrown value of any type whose type is known, raised at `address` by
/// this module: a failure that leaves the work of a class thread. Same result.
bool ManageThrownValue(void* object, const std::type_info& type, const void* address);
