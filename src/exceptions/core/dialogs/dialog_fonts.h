#pragma once

#include <windows.h>

#include <string>

#include "platform/runtime/gdi_handles.h"

/// The fonts that all of the library's dialogs use.
struct DialogFonts {
  UniqueFont caption;
  UniqueFont dialog;
  UniqueFont link;
  UniqueFont fixed;
  UniqueFont list;
  std::string fixed_face;
  int size = 8;  // points of the fixed and list fonts
  int dpi = 96;  // pixels to the inch of the screen they are made for
};

DialogFonts CreateDialogFonts(HWND window);
