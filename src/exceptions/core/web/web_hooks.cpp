#include "exceptions/core/web/web_hooks.h"

#include "exceptions/core/web/cgi_capture.h"
#include "exceptions/core/web/framework_hooks.h"
#include "exceptions/core/web/isapi_requests.h"

void InstallWebHooks() {
  InstallCgiCapture();
  InstallIsapiHook();
  InstallFrameworkHooks();
}
