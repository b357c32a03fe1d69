#pragma once

#include <typeinfo>

#include "platform/runtime/function_ref.h"

/// The function whose catch clause would take a thrown object, or null when the program would be
/// terminated instead: nothing catches it, or a frame on the way lets no exception through.
///
/// The search starts at `stack_floor` and changes nothing. `on_frame` is given the stack slot of
/// every return address that the answer depends on.
const void* FindCatcher(void* thrown_object, const void* stack_floor,
                        FunctionRef<void(const void* const* slot)> on_frame);

/// The type of an object that is being thrown or has been caught.
const std::type_info& ThrownType(void* thrown_object);
