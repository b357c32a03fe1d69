#pragma once

#include <windows.h>

/// The GDI character set of the user's default ANSI code page, for the library's dialog fonts;
/// ANSI_CHARSET when the code page has none.
BYTE DefaultCharset();
