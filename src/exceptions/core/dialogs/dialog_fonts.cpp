#include "exceptions/core/dialogs/dialog_fonts.h"

#include "exceptions/support/common/default_charset.h"

namespace {

constexpr int kBold = 700;
constexpr int kNormal = 400;

HFONT MakeFont(int height, int weight, BYTE pitch, const std::string& face) {
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, pitch, face.c_str());
}

}  // namespace

DialogFonts CreateDialogFonts(HWND window) {
  DialogFonts fonts;
  const bool ansi = DefaultCharset() == ANSI_CHARSET;
  const std::string caption_face = ansi ? "Verdana" : "MS Sans Serif";
  fonts.fixed_face = ansi ? "Lucida Console" : "Courier New";
  const std::string list_face = ansi ? "Tahoma" : "Courier New";
  fonts.size = ansi ? 8 : 10;
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  fonts.caption.reset(
      MakeFont(metrics.lfCaptionFont.lfHeight, kBold, VARIABLE_PITCH | FF_ROMAN, caption_face));
  fonts.dialog.reset(CreateFontIndirectA(&metrics.lfMessageFont));
  LOGFONTA link = metrics.lfMessageFont;
  link.lfWeight = kBold;
  link.lfUnderline = TRUE;
  fonts.link.reset(CreateFontIndirectA(&link));
  HDC dc = GetDC(window);
  const int height = -MulDiv(fonts.size, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(window, dc);
  fonts.fixed.reset(MakeFont(height, kNormal, FIXED_PITCH | FF_MODERN, fonts.fixed_face));
  fonts.list.reset(MakeFont(height, kNormal, FIXED_PITCH | FF_MODERN, list_face));
  return fonts;
}
