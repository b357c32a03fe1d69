#include "exceptions/core/dialogs/dialog_fonts.h"

#include "exceptions/support/common/default_charset.h"

namespace {

constexpr int kBold = 700;
constexpr int kNormal = 400;

HFONT MakeFont(int height, int weight, BYTE pitch, const std::string& face) {
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, pitch, face.c_str());
}

/// Whether the system made the font from the face asked for, rather than a stand-in.
bool HasOwnFace(HDC dc, HFONT font, const std::string& face) {
  const HGDIOBJ previous = SelectObject(dc, font);
  char made[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, made);
  SelectObject(dc, previous);
  return lstrcmpiA(made, face.c_str()) == 0;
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
  HDC dc = GetDC(window);
  const int caption_height = metrics.lfCaptionFont.lfHeight;
  fonts.caption.reset(MakeFont(caption_height, kBold, VARIABLE_PITCH | FF_ROMAN, caption_face));
  // Without that face the mapper picks a serif bitmap font: the system's caption face reads better.
  if (!HasOwnFace(dc, fonts.caption.get(), caption_face)) {
    fonts.caption.reset(MakeFont(caption_height, kBold, VARIABLE_PITCH | FF_SWISS,
                                 metrics.lfCaptionFont.lfFaceName));
  }
  fonts.dialog.reset(CreateFontIndirectA(&metrics.lfMessageFont));
  LOGFONTA link = metrics.lfMessageFont;
  link.lfWeight = kBold;
  link.lfUnderline = TRUE;
  fonts.link.reset(CreateFontIndirectA(&link));
  const int height = -MulDiv(fonts.size, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(window, dc);
  fonts.fixed.reset(MakeFont(height, kNormal, FIXED_PITCH | FF_MODERN, fonts.fixed_face));
  fonts.list.reset(MakeFont(height, kNormal, FIXED_PITCH | FF_MODERN, list_face));
  return fonts;
}
