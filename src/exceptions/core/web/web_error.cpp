#include "exceptions/core/web/web_error.h"

#include <string>

#include "exceptions/core/web/error_page.h"
#include "exceptions/core/web/framework_error.h"
#include "exceptions/core/web/framework_state.h"
#include "exceptions/core/web/web_kind.h"
#include "exceptions/core/web/web_state.h"
#include "exceptions/support/options/module_options.h"

namespace {

constexpr std::uint8_t kGenericRaiser = 0;

}  // namespace

bool IsWebOutput(std::uint8_t raiser_type) {
  return raiser_type == kWebRequestRaiser || (raiser_type == kGenericRaiser && IsWebApplication());
}

WebOutcome ShowWebError(const WebErrorRequest& request) {
  const std::string text = std::string(request.prefix) + std::string(request.text);
  if (IsFrameworkProgram()) {
    Framework().message = text;
    WebOutcome outcome;
    request.run_in_main_thread([&] { outcome = ShowFrameworkError(request.options); });
    return outcome;
  }
  if (!IsWebApplication()) return {true, {}};
  const ModuleSettings& settings = request.options.Settings();
  std::string page =
      BuildMessagePage(text, true, ErrorPageLayout(settings),
                       request.options.Text(TextId::ErrorCaption), NewReportIdComment());
  page = EnsurePagePart(std::move(page), kOkButtonHtml);
  return WriteWebResponse(page, request.request_thread);
}
