#include "exceptions/core/events/module_events.h"

#include <algorithm>
#include <cstring>

#include "exceptions/core/events/event_values.h"
#include "exceptions/core/events/exported_events.h"
#include "platform/runtime/module.h"

namespace {

/// The export of the module of the exception, or null when that is this module or exports none.
template <typename Function>
Function* ForeignExport(const TOstrelExceptionRecord& record, const char* name) {
  const HMODULE module = ModuleOfAddress(record.ExceptionAddress);
  if (!module || module == OwnModule()) return nullptr;
  return FindExport<Function>(module, name);
}

}  // namespace

void StoreShortText(unsigned char* buffer, const std::string& text, int max_length) {
  const size_t length =
      std::min<size_t>(text.size(), std::clamp(max_length, 0, kShortTextCapacity));
  buffer[0] = static_cast<unsigned char>(length);
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the length byte ends the text, not a null
  std::memcpy(buffer + 1, text.data(), length);
}

std::string ShortTextValue(const unsigned char* buffer) {
  return {reinterpret_cast<const char*>(buffer + 1), buffer[0]};
}

void ForwardExceptionNotify(const TOstrelExceptionRecord& record, bool& handled) {
  if (auto* const call = ForeignExport<decltype(OstrelLog_ExceptionNotifyEvent)>(
          record, "OstrelLog_ExceptionNotifyEvent")) {
    unsigned char flag = handled;
    call(&record, &flag);
    handled = flag != 0;
  }
}

void ForwardActionNotify(TOstrelExceptionRecord record, EventAction action, bool& flag) {
  if (auto* const call = ForeignExport<decltype(OstrelLog_ExceptionActionNotifyEvent)>(
          record, "OstrelLog_ExceptionActionNotifyEvent")) {
    unsigned char value = flag;
    call(&record, static_cast<int>(action), &value);
    flag = value != 0;
  }
}

void ForwardErrorNotify(TOstrelExceptionRecord record, EventAction action, bool& retry) {
  if (auto* const call = ForeignExport<decltype(OstrelLog_ExceptionErrorNotifyEvent)>(
          record, "OstrelLog_ExceptionErrorNotifyEvent")) {
    unsigned char value = retry;
    call(&record, static_cast<int>(action), &value);
    retry = value != 0;
  }
}

void ForwardCustomDataRequest(const TOstrelExceptionRecord& record, std::string& data) {
  if (auto* const call = ForeignExport<decltype(OstrelLog_CustomDataRequestEvent)>(
          record, "OstrelLog_CustomDataRequestEvent")) {
    const char* text = data.c_str();
    call(&record, &text);
    data = text ? text : "";
  }
}

void ForwardAttachedFilesRequest(const TOstrelExceptionRecord& record, TStringList& files) {
  if (auto* const call = ForeignExport<decltype(OstrelLog_AttachedFilesRequestEvent)>(
          record, "OstrelLog_AttachedFilesRequestEvent")) {
    call(&record, &files);
  }
}

void ForwardCustomFieldsRequest(const TOstrelExceptionRecord& record, TStringList& first,
                                TStringList& second) {
  if (auto* const call = ForeignExport<decltype(OstrelLog_CustomFieldsRequestEvent)>(
          record, "OstrelLog_CustomFieldsRequestEvent")) {
    call(&record, &first, &second);
  }
}

std::string AskModulePassword(HMODULE module, const TOstrelExceptionRecord& record) {
  ShortText buffer{};
  StoreShortText(buffer, Events().password, kShortTextCapacity);
  if (auto* const extended = FindExport<decltype(OstrelLog_PasswordRequestEventEx)>(
          module, "OstrelLog_PasswordRequestEventEx")) {
    extended(&record, buffer, kShortTextCapacity);
  } else if (auto* const plain = FindExport<decltype(OstrelLog_PasswordRequestEvent)>(
                 module, "OstrelLog_PasswordRequestEvent")) {
    plain(buffer, kShortTextCapacity);
  }
  return ShortTextValue(buffer);
}
