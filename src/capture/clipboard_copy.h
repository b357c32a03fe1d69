#pragma once
#include <windows.h>

#include "platform/gui/pixel_image.h"

/// Puts the picture on the clipboard as a device-independent bitmap, for `owner`. Touches the
/// clipboard only when it is free: false, and nothing changed, while another window holds it open.
bool CopyToClipboard(const PixelView& picture, HWND owner);
