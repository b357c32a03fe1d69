#pragma once

#include <string>

/// A message box with one OK button and the application's title as caption, owned by the active
/// window of the program. Returns when the user has answered it.
void ShowMessage(const std::string& text);
