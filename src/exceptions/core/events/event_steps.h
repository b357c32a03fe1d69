#pragma once

// The events as the handling raises them: first the module of the exception, when it is another
// one, then this module's handlers, all on the current record and the event values. A handler's
// exception passes to the caller.

#include "exceptions/core/events/event_handlers.h"

/// Exception notify; false when a handler took the exception over.
bool RaiseExceptionNotify();

/// Action notify with the execute flag (or, for the terminate button, the terminate flag) as it
/// stands; gives the flag back as the handlers left it.
bool RaiseActionNotify(EventAction action);

/// Error notify after a failed step; true when a handler asks for the step again.
bool RaiseErrorNotify(EventAction action);

/// The requests: their answers land in the event values.
void RaiseCustomDataRequest();
void RaiseAttachedFilesRequest();
void RaiseCustomFieldsRequest();
