#pragma once

// The handlers of the seven events of a handling. They come in two kinds: handler objects in the
// list, and one global routine per event. An event calls the objects from the one added last to
// the first, then the global routine; each sees the values as the previous one left them.

#include <functional>
#include <string>
#include <vector>

#include "exceptions/core/events/exception_record.h"
#include "platform/runtime/string_list.h"

/// The codes of the action-notify and error-notify events.
enum class EventAction : int {
  BeforeShow = 0,
  AfterShow = 1,
  BeforeLog = 2,
  AfterLog = 3,
  BeforeMail = 4,
  AfterMail = 5,
  BeforeUpload = 6,
  AfterUpload = 7,
  TerminateButton = 8,
};

using ExceptionNotifyEvent = void (*)(const TOstrelExceptionRecord& record, bool& handled);
using ActionNotifyEvent = void (*)(const TOstrelExceptionRecord& record, EventAction action,
                                   bool& flag);
using PasswordRequestEvent = void (*)(const TOstrelExceptionRecord& record, std::string& password);
using CustomDataRequestEvent = void (*)(const TOstrelExceptionRecord& record, std::string& data);
using AttachedFilesRequestEvent = void (*)(const TOstrelExceptionRecord& record,
                                           TStringList& files);
using CustomFieldsRequestEvent = void (*)(const TOstrelExceptionRecord& record, TStringList& first,
                                          TStringList& second);

/// One handler object: an empty slot is not called.
struct TOstrelLogHandler {
  std::function<void(const TOstrelExceptionRecord&, bool& handled)> OnExceptionNotify;
  std::function<void(const TOstrelExceptionRecord&, EventAction, bool& execute)> OnActionNotify;
  std::function<void(const TOstrelExceptionRecord&, EventAction, bool& retry)> OnErrorNotify;
  std::function<void(const TOstrelExceptionRecord&, std::string& password)> OnPasswordRequest;
  std::function<void(const TOstrelExceptionRecord&, std::string& data)> OnCustomDataRequest;
  std::function<void(const TOstrelExceptionRecord&, TStringList& files)> OnAttachedFilesRequest;
  std::function<void(const TOstrelExceptionRecord&, TStringList&, TStringList&)>
      OnCustomFieldsRequest;
};

/// The handler objects. The list does not own them; an object is removed before it goes.
class TOstrelLogList {
 public:
  void Add(TOstrelLogHandler* handler) { items_.push_back(handler); }
  void Remove(const TOstrelLogHandler* handler) { std::erase(items_, handler); }
  int Count() const { return static_cast<int>(items_.size()); }
  TOstrelLogHandler& Items(int index) const { return *items_[index]; }

 private:
  std::vector<TOstrelLogHandler*> items_;
};

/// The list, from the library's start-up to its shut-down; null outside that time.
TOstrelLogList* EventHandlers();
void CreateEventHandlers();
void FreeEventHandlers();

/// The global routines, one per event, null at start-up.
struct GlobalEvents {
  ExceptionNotifyEvent exception_notify = nullptr;
  ActionNotifyEvent action_notify = nullptr;
  ActionNotifyEvent error_notify = nullptr;
  PasswordRequestEvent password_request = nullptr;
  CustomDataRequestEvent custom_data_request = nullptr;
  AttachedFilesRequestEvent attached_files_request = nullptr;
  CustomFieldsRequestEvent custom_fields_request = nullptr;
};
GlobalEvents& GlobalEventHandlers();

// The calls of this module's handlers with the event values (event_values.h). A handler's
// exception passes to the caller.
void CallExceptionNotifyHandlers(const TOstrelExceptionRecord& record, bool& handled);
/// On a copy of the record: a handler cannot change the handling's own.
void CallActionNotifyHandlers(TOstrelExceptionRecord record, EventAction action, bool& flag);
void CallErrorNotifyHandlers(TOstrelExceptionRecord record, EventAction action, bool& retry);
void CallPasswordHandlers(const TOstrelExceptionRecord& record, std::string& password);
void CallCustomDataHandlers(const TOstrelExceptionRecord& record, std::string& data);
void CallAttachedFilesHandlers(const TOstrelExceptionRecord& record, TStringList& files);
void CallCustomFieldsHandlers(const TOstrelExceptionRecord& record, TStringList& first,
                              TStringList& second);
