#include "exceptions/core/events/event_handlers.h"

#include <memory>

namespace {

std::unique_ptr<TOstrelLogList> handlers;
GlobalEvents global_events;

/// Each handler object's slot, latest object first, then the global routine.
template <typename Slot, typename Global, typename... Arguments>
void CallHandlers(Slot TOstrelLogHandler::*slot, Global global, Arguments&&... arguments) {
  if (handlers) {
    // A handler may add or remove handlers; those are counted from the next event on.
    for (int index = handlers->Count() - 1; index >= 0; --index) {
      if (index >= handlers->Count()) continue;
      if (const Slot& call = handlers->Items(index).*slot) call(arguments...);
    }
  }
  if (global) global(arguments...);
}

}  // namespace

TOstrelLogList* EventHandlers() {
  return handlers.get();
}

void CreateEventHandlers() {
  handlers = std::make_unique<TOstrelLogList>();
  global_events = {};
}

void FreeEventHandlers() {
  handlers.reset();
}

GlobalEvents& GlobalEventHandlers() {
  return global_events;
}

void CallExceptionNotifyHandlers(const TOstrelExceptionRecord& record, bool& handled) {
  CallHandlers(&TOstrelLogHandler::OnExceptionNotify, global_events.exception_notify, record,
               handled);
}

void CallActionNotifyHandlers(TOstrelExceptionRecord record, EventAction action, bool& flag) {
  CallHandlers(&TOstrelLogHandler::OnActionNotify, global_events.action_notify, record, action,
               flag);
}

void CallErrorNotifyHandlers(TOstrelExceptionRecord record, EventAction action, bool& retry) {
  CallHandlers(&TOstrelLogHandler::OnErrorNotify, global_events.error_notify, record, action,
               retry);
}

void CallPasswordHandlers(const TOstrelExceptionRecord& record, std::string& password) {
  CallHandlers(&TOstrelLogHandler::OnPasswordRequest, global_events.password_request, record,
               password);
}

void CallCustomDataHandlers(const TOstrelExceptionRecord& record, std::string& data) {
  CallHandlers(&TOstrelLogHandler::OnCustomDataRequest, global_events.custom_data_request, record,
               data);
}

void CallAttachedFilesHandlers(const TOstrelExceptionRecord& record, TStringList& files) {
  CallHandlers(&TOstrelLogHandler::OnAttachedFilesRequest, global_events.attached_files_request,
               record, files);
}

void CallCustomFieldsHandlers(const TOstrelExceptionRecord& record, TStringList& first,
                              TStringList& second) {
  CallHandlers(&TOstrelLogHandler::OnCustomFieldsRequest, global_events.custom_fields_request,
               record, first, second);
}
