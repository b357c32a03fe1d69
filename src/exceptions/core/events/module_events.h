#pragma once

// Hands an event to the module in whose code the current exception arose, when that module is
// another one that exports the event. A module without the export is passed over silently.

#include <windows.h>

#include <string>

#include "exceptions/core/events/event_handlers.h"
#include "platform/runtime/string_list.h"

void ForwardExceptionNotify(const TOstrelExceptionRecord& record, bool& handled);
void ForwardActionNotify(TOstrelExceptionRecord record, EventAction action, bool& flag);
void ForwardErrorNotify(TOstrelExceptionRecord record, EventAction action, bool& retry);
void ForwardCustomDataRequest(const TOstrelExceptionRecord& record, std::string& data);
void ForwardAttachedFilesRequest(const TOstrelExceptionRecord& record, TStringList& files);
void ForwardCustomFieldsRequest(const TOstrelExceptionRecord& record, TStringList& first,
                                TStringList& second);

/// The password for the debug data of `module`, asked of that module's own export: the extended
/// form first. Empty when it exports neither.
std::string AskModulePassword(HMODULE module, const TOstrelExceptionRecord& record);

/// Byte 0 the length, cut to `max_length` and to the buffer's 255 characters.
void StoreShortText(unsigned char* buffer, const std::string& text, int max_length);
std::string ShortTextValue(const unsigned char* buffer);
