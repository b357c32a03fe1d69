// Stands in for wininet.dll with every function the uploads bind but InternetGetConnectedState,
// which they never call. Each one fails, so an upload that bound it anyway could not succeed.

#include <windows.h>

extern "C" {

#define ZR_FAILING_FUNCTION(name) \
  BOOL WINAPI name() {            \
    return FALSE;                 \
  }

ZR_FAILING_FUNCTION(InternetOpenA)
ZR_FAILING_FUNCTION(InternetConnectA)
ZR_FAILING_FUNCTION(HttpOpenRequestA)
ZR_FAILING_FUNCTION(HttpAddRequestHeadersA)
ZR_FAILING_FUNCTION(HttpSendRequestA)
ZR_FAILING_FUNCTION(HttpSendRequestExA)
ZR_FAILING_FUNCTION(InternetWriteFile)
ZR_FAILING_FUNCTION(HttpEndRequestA)
ZR_FAILING_FUNCTION(HttpQueryInfoA)
ZR_FAILING_FUNCTION(InternetCloseHandle)
ZR_FAILING_FUNCTION(InternetSetOptionA)
ZR_FAILING_FUNCTION(FtpOpenFileA)
ZR_FAILING_FUNCTION(InternetGetLastResponseInfoA)
ZR_FAILING_FUNCTION(InternetOpenUrlA)
ZR_FAILING_FUNCTION(InternetReadFile)
}
