#include "exceptions/core/web/web_hooks.h"

#include "exceptions/core/web/cgi_capture.h"
#include "exceptions/core/web/framework_hooks.h"
#include "exceptions/core/web/isapi_requests.h"
#include "platform/runtime/exception.h"

void InstallWebHooks() {
  InstallCgiCapture();
  try {
    InstallIsapiHook();
  } catch (const Exception&) {
    // An entry that cannot be spliced is served unwatched: its requests get no error page.
  }
  InstallFrameworkHooks();
}
