#include "exceptions/core/events/exported_events.h"

#include <string>

#include "exceptions/core/events/event_handlers.h"
#include "exceptions/core/events/event_values.h"
#include "exceptions/core/events/foreign_record.h"
#include "exceptions/core/events/module_events.h"
#include "platform/runtime/scope_exit.h"

// No exception may go back to the calling module: a handler's failure ends the call, and the
// caller's values stay as the handlers had left them.

namespace {

/// Runs `body` with the caller's record current, restored on every way out.
template <typename Body>
void WithForeignRecord(const TOstrelExceptionRecord* record, Body body) {
  if (!record) return;
  try {
    EnterForeignRecord(*record);
    const ScopeExit leave([record] {
      try {
        LeaveForeignRecord(*record);
      } catch (...) {
      }
    });
    body(CurrentRecord());
  } catch (...) {
  }
}

/// The caller's list takes the place of the library's for the call, and only for the call.
class BorrowedList {
 public:
  BorrowedList(TStringList*& slot, TStringList* borrowed) : slot_(slot), own_(slot) {
    slot_ = borrowed;
  }
  BorrowedList(const BorrowedList&) = delete;
  BorrowedList& operator=(const BorrowedList&) = delete;
  ~BorrowedList() { slot_ = own_; }

 private:
  TStringList*& slot_;
  TStringList* own_;
};

std::string custom_data_answer;  // what the last custom-data request handed back

}  // namespace

extern "C" {

void WINAPI OstrelLog_PasswordRequestEvent(unsigned char* password, int max_length) {
  if (!password) return;
  try {
    EventValues& events = Events();
    events.password = ShortTextValue(password);
    CallPasswordHandlers(CurrentRecord(), events.password);
    StoreShortText(password, events.password, max_length);
  } catch (...) {
  }
}

void WINAPI OstrelLog_PasswordRequestEventEx(const TOstrelExceptionRecord* record,
                                             unsigned char* password, int max_length) {
  if (!password) return;
  WithForeignRecord(record, [&](const TOstrelExceptionRecord& current) {
    EventValues& events = Events();
    events.password = ShortTextValue(password);
    CallPasswordHandlers(current, events.password);
    StoreShortText(password, events.password, max_length);
  });
}

void WINAPI OstrelLog_ExceptionNotifyEvent(const TOstrelExceptionRecord* record,
                                           unsigned char* handled) {
  if (!handled) return;
  WithForeignRecord(record, [&](const TOstrelExceptionRecord& current) {
    bool value = *handled != 0;
    CallExceptionNotifyHandlers(current, value);
    *handled = value;
  });
}

void WINAPI OstrelLog_ExceptionActionNotifyEvent(const TOstrelExceptionRecord* record, int action,
                                                 unsigned char* flag) {
  if (!flag) return;
  WithForeignRecord(record, [&](const TOstrelExceptionRecord& current) {
    bool value = *flag != 0;
    CallActionNotifyHandlers(current, static_cast<EventAction>(action), value);
    *flag = value;
  });
}

void WINAPI OstrelLog_ExceptionErrorNotifyEvent(const TOstrelExceptionRecord* record, int action,
                                                unsigned char* retry) {
  if (!retry) return;
  WithForeignRecord(record, [&](const TOstrelExceptionRecord& current) {
    bool value = *retry != 0;
    CallErrorNotifyHandlers(current, static_cast<EventAction>(action), value);
    *retry = value;
  });
}

void WINAPI OstrelLog_CustomDataRequestEvent(const TOstrelExceptionRecord* record,
                                             const char** text) {
  if (!text) return;
  WithForeignRecord(record, [&](const TOstrelExceptionRecord& current) {
    std::string data = *text ? *text : "";
    CallCustomDataHandlers(current, data);
    custom_data_answer = std::move(data);
    *text = custom_data_answer.c_str();
  });
}

void WINAPI OstrelLog_AttachedFilesRequestEvent(const TOstrelExceptionRecord* record,
                                                TStringList* files) {
  if (!files) return;
  WithForeignRecord(record, [&](const TOstrelExceptionRecord& current) {
    const BorrowedList borrowed(Events().attached_files, files);
    CallAttachedFilesHandlers(current, *files);
  });
}

void WINAPI OstrelLog_CustomFieldsRequestEvent(const TOstrelExceptionRecord* record,
                                               TStringList* first, TStringList* second) {
  if (!first || !second) return;
  WithForeignRecord(record, [&](const TOstrelExceptionRecord& current) {
    const BorrowedList borrowed_first(Events().custom_fields[0], first);
    const BorrowedList borrowed_second(Events().custom_fields[1], second);
    CallCustomFieldsHandlers(current, *first, *second);
  });
}
}
