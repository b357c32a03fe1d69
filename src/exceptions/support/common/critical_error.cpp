#include "exceptions/support/common/critical_error.h"

std::string CriticalErrorText(std::string_view step_name, std::string_view failure) {
  std::string text = "Critical error at: \"";
  text.append(step_name).append("\"\r\nError: \"").append(failure).append("\".");
  return text;
}
