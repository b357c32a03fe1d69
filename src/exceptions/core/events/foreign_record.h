#pragma once

// The record of another module's exception, made current while that module's call of one of our
// exported events runs.

#include "exceptions/core/events/exception_record.h"

/// Makes `record` current, keeping the previous record (one level), with its exception object
/// replaced by one that this module's handlers can use.
void EnterForeignRecord(const TOstrelExceptionRecord& record);

/// Hands a message changed by a handler back to the caller's object, frees what Enter made and
/// makes the previous record current again.
void LeaveForeignRecord(const TOstrelExceptionRecord& record);

/// An object of another module as this module's handlers can use it: a fault's exception is made
/// anew in this module from the system's record that it carries, with the same message. `created`
/// tells whether the result is new.
void* TranslateForeignObject(void* object, bool& created);
