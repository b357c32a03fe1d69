#include "platform/gui/show_message.h"

#include <windows.h>

#include "platform/gui/application.h"

void ShowMessage(const std::string& text) {
  MessageBoxA(GetActiveWindow(), text.c_str(), Application().Title().c_str(), MB_OK);
}
