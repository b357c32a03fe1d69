#pragma once

// The events that every module linked with the library exports, so that the library of another
// module can reach its handlers when an exception arises in its code. The names are exported as
// written, at fixed ordinals (see the handling folder's export list).

#include <windows.h>

#include "exceptions/core/events/exception_record.h"
#include "platform/runtime/string_list.h"

/// A text of at most 255 characters, its length in the first byte.
using ShortText = unsigned char[256];
inline constexpr int kShortTextCapacity = 255;

extern "C" {
void WINAPI OstrelLog_PasswordRequestEvent(unsigned char* password, int max_length);
void WINAPI OstrelLog_PasswordRequestEventEx(const TOstrelExceptionRecord* record,
                                             unsigned char* password, int max_length);
void WINAPI OstrelLog_ExceptionNotifyEvent(const TOstrelExceptionRecord* record,
                                           unsigned char* handled);
void WINAPI OstrelLog_ExceptionActionNotifyEvent(const TOstrelExceptionRecord* record, int action,
                                                 unsigned char* flag);
void WINAPI OstrelLog_ExceptionErrorNotifyEvent(const TOstrelExceptionRecord* record, int action,
                                                unsigned char* retry);
void WINAPI OstrelLog_CustomDataRequestEvent(const TOstrelExceptionRecord* record,
                                             const char** text);
void WINAPI OstrelLog_AttachedFilesRequestEvent(const TOstrelExceptionRecord* record,
                                                TStringList* files);
void WINAPI OstrelLog_CustomFieldsRequestEvent(const TOstrelExceptionRecord* record,
                                               TStringList* first, TStringList* second);
}
