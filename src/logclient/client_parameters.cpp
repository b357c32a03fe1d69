#include "logclient/client_parameters.h"

void ApplyClientParameter(std::string_view parameter, bool& log_on, FunctionRef<void()> show_help) {
  for (std::size_t i = 0; i < parameter.size(); ++i) {
    switch (parameter[i]) {
      case '-':
        i = parameter.find(' ', i + 1);
        if (i == std::string_view::npos) return;
        break;
      case '/':
        // The letter after the slash is looked at again, and then ignored.
        if (i + 1 < parameter.size()) {
          if (parameter[i + 1] == 'L') log_on = true;
          if (parameter[i + 1] == 'l') log_on = false;
        }
        break;
      case '?':
        show_help();
        break;
      default:
        break;
    }
  }
}

std::string ClientHelpText() {
  return "ZrLogr Parms:"
         "\r?  - Display parms"
         "\r-  - Skip to first blank"
         "\r/L - Log messages"
         "\r/S - Server"
         "\r/T - Initialize test data";
}
