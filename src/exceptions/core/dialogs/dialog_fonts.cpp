#include "exceptions/core/dialogs/dialog_fonts.h"

#include <algorithm>
#include <vector>

#include "exceptions/support/common/default_charset.h"
#include "platform/runtime/screen_dpi.h"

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

int CALLBACK NoteFixedFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM data) {
  const std::string face = font->lfFaceName;
  if ((type & TRUETYPE_FONTTYPE) && (font->lfPitchAndFamily & 3) == FIXED_PITCH &&
      !face.starts_with('@')) {
    reinterpret_cast<std::vector<std::string>*>(data)->push_back(face);
  }
  return 1;
}

int CALLBACK NoteBoldStyle(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  if (font->lfWeight < kBold) return 1;
  *reinterpret_cast<bool*>(data) = true;
  return 0;
}

/// Enumerates the faces (an empty name) or the styles of one face.
void EnumerateFonts(HDC dc, const std::string& face, FONTENUMPROCA note, LPARAM data) {
  LOGFONTA query{};
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(query.lfFaceName, face.c_str(), LF_FACESIZE);
  EnumFontFamiliesExA(dc, &query, note, data, 0);
}

bool HasBoldStyle(HDC dc, const std::string& face) {
  bool bold = false;
  EnumerateFonts(dc, face, reinterpret_cast<FONTENUMPROCA>(NoteBoldStyle),
                 reinterpret_cast<LPARAM>(&bold));
  return bold;
}

/// A fixed face of the system's that has a bold style of its own: a bitmap face, which the
/// mapper picks for a missing face, shows bold text as regular.
std::string FixedFaceWithBold(HDC dc) {
  constexpr char kCommonFace[] = "Courier New";
  if (HasBoldStyle(dc, kCommonFace)) return kCommonFace;
  std::vector<std::string> faces;
  EnumerateFonts(dc, "", reinterpret_cast<FONTENUMPROCA>(NoteFixedFace),
                 reinterpret_cast<LPARAM>(&faces));
  std::sort(faces.begin(), faces.end());
  for (const std::string& face : faces) {
    if (HasBoldStyle(dc, face)) return face;
  }
  return kCommonFace;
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
  fonts.dpi = ScreenDpi();
  const int height = -MulDiv(fonts.size, fonts.dpi, 72);
  fonts.fixed.reset(MakeFont(height, kNormal, FIXED_PITCH | FF_MODERN, fonts.fixed_face));
  fonts.list.reset(MakeFont(height, kNormal, FIXED_PITCH | FF_MODERN, list_face));
  // The report's titles are bold: a missing face falls back to one that shows them so.
  const bool fixed_missing = !HasOwnFace(dc, fonts.fixed.get(), fonts.fixed_face);
  const bool list_missing = !HasOwnFace(dc, fonts.list.get(), list_face);
  if (fixed_missing || list_missing) {
    const std::string fallback = FixedFaceWithBold(dc);
    if (fixed_missing) {
      fonts.fixed_face = fallback;
      fonts.fixed.reset(MakeFont(height, kNormal, FIXED_PITCH | FF_MODERN, fallback));
    }
    if (list_missing)
      fonts.list.reset(MakeFont(height, kNormal, FIXED_PITCH | FF_MODERN, fallback));
  }
  ReleaseDC(window, dc);
  return fonts;
}
