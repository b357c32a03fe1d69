#include "exceptions/core/events/event_steps.h"

#include "exceptions/core/events/event_values.h"
#include "exceptions/core/events/module_events.h"

bool RaiseExceptionNotify() {
  EventValues& events = Events();
  ForwardExceptionNotify(CurrentRecord(), events.handled);
  CallExceptionNotifyHandlers(CurrentRecord(), events.handled);
  return events.handled;
}

bool RaiseActionNotify(EventAction action) {
  EventValues& events = Events();
  bool& flag = action == EventAction::TerminateButton ? events.terminate : events.execute;
  ForwardActionNotify(CurrentRecord(), action, flag);
  CallActionNotifyHandlers(CurrentRecord(), action, flag);
  return flag;
}

bool RaiseErrorNotify(EventAction action) {
  EventValues& events = Events();
  events.retry = false;
  ForwardErrorNotify(CurrentRecord(), action, events.retry);
  CallErrorNotifyHandlers(CurrentRecord(), action, events.retry);
  return events.retry;
}

void RaiseCustomDataRequest() {
  EventValues& events = Events();
  ForwardCustomDataRequest(CurrentRecord(), events.custom_data);
  CallCustomDataHandlers(CurrentRecord(), events.custom_data);
}

void RaiseAttachedFilesRequest() {
  TStringList& files = *Events().attached_files;
  ForwardAttachedFilesRequest(CurrentRecord(), files);
  CallAttachedFilesHandlers(CurrentRecord(), files);
}

void RaiseCustomFieldsRequest() {
  EventValues& events = Events();
  ForwardCustomFieldsRequest(CurrentRecord(), *events.custom_fields[0], *events.custom_fields[1]);
  CallCustomFieldsHandlers(CurrentRecord(), *events.custom_fields[0], *events.custom_fields[1]);
}
