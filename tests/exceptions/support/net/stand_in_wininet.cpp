// Stands in for wininet.dll with all sixteen functions, for an HTTP upload whose server answers
// with a status that is no number: the system's own library turns every status into a number
// before it hands it out. Everything else succeeds and does nothing.

#include <windows.h>

#include <cstring>

namespace {

constexpr DWORD kQueryStatusCode = 19;
constexpr char kStatus[] = "2OO";
constexpr char kStatusText[] = "Fine";

int handle_storage;
void* const kHandle = &handle_storage;

/// Copies `text` with its NUL, or asks for room, as HttpQueryInfoA does.
BOOL Answer(const char* text, void* buffer, DWORD* length) {
  const DWORD size = static_cast<DWORD>(std::strlen(text));
  if (!buffer || *length <= size) {
    *length = size + 1;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text, size + 1);
  *length = size;
  return TRUE;
}

}  // namespace

extern "C" {

void* WINAPI InternetOpenA(const char*, DWORD, const char*, const char*, DWORD) {
  return kHandle;
}
void* WINAPI InternetConnectA(void*, const char*, WORD, const char*, const char*, DWORD, DWORD,
                              DWORD_PTR) {
  return kHandle;
}
void* WINAPI HttpOpenRequestA(void*, const char*, const char*, const char*, const char*,
                              const char**, DWORD, DWORD_PTR) {
  return kHandle;
}
BOOL WINAPI HttpAddRequestHeadersA(void*, const char*, DWORD, DWORD) {
  return TRUE;
}
BOOL WINAPI HttpSendRequestA(void*, const char*, DWORD, void*, DWORD) {
  return TRUE;
}
BOOL WINAPI HttpSendRequestExA(void*, void*, void*, DWORD, DWORD_PTR) {
  return TRUE;
}
BOOL WINAPI InternetWriteFile(void*, const void*, DWORD length, DWORD* written) {
  *written = length;
  return TRUE;
}
BOOL WINAPI HttpEndRequestA(void*, void*, DWORD, DWORD_PTR) {
  return TRUE;
}
BOOL WINAPI HttpQueryInfoA(void*, DWORD level, void* buffer, DWORD* length, DWORD*) {
  return Answer(level == kQueryStatusCode ? kStatus : kStatusText, buffer, length);
}
BOOL WINAPI InternetCloseHandle(void*) {
  return TRUE;
}
BOOL WINAPI InternetSetOptionA(void*, DWORD, void*, DWORD) {
  return TRUE;
}
void* WINAPI FtpOpenFileA(void*, const char*, DWORD, DWORD, DWORD_PTR) {
  return kHandle;
}
BOOL WINAPI InternetGetLastResponseInfoA(DWORD*, char*, DWORD*) {
  return FALSE;
}
void* WINAPI InternetOpenUrlA(void*, const char*, const char*, DWORD, DWORD, DWORD_PTR) {
  return kHandle;
}
BOOL WINAPI InternetReadFile(void*, void*, DWORD, DWORD* read) {
  *read = 0;
  return TRUE;
}
BOOL WINAPI InternetGetConnectedState(DWORD*, DWORD) {
  return TRUE;
}
}
