#include "platform/runtime/exception.h"

#include "platform/runtime/text.h"

void Exception::SetMessage(const char* message) {
  message_ = message;
}

EAssertionFailed::EAssertionFailed(const std::string& text, const char* source, unsigned line)
    : Exception(Format("%s (%s, line %u)", text.c_str(), source, line)) {}

std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown exception";
  }
}
