#pragma once

// The state of the exception dialog while it is open. One dialog at a time: the handling that
// shows it holds the dispatch lock.

#include <windows.h>

#include <memory>
#include <vector>

#include "exceptions/core/dialogs/dialog_fonts.h"
#include "exceptions/core/dialogs/dialog_input.h"
#include "exceptions/core/dialogs/dialog_layout.h"
#include "exceptions/support/listview/list_view_items.h"

inline constexpr char kSettingsFile[] = "OstrelLog.ini";
inline constexpr char kCoordinatesSection[] = "Coordinates";
inline constexpr COLORREF kOwnLookBackground = RGB(212, 208, 200);
inline constexpr int kTabMargin = 4;  // beside the tab control, in pixels of a 96-DPI screen

struct DialogSession {
  const ExceptionDialogInput* input = nullptr;
  DialogSwitches* switches = nullptr;
  HWND dialog = nullptr;
  HWND page = nullptr;
  DialogPage page_kind = DialogPage::General;
  bool painted = false;
  bool details = false;
  bool own_look = false;
  bool top_most = false;
  bool send_offered = false;
  bool screenshot_offered = false;
  bool copy_offered = false;
  bool link_shown = false;
  bool terminate_shown = false;
  int extra_height = 0;
  int caption_height = 0;
  RECT link{};
  bool hover = false;
  DialogPlacement placement;
  bool placement_recorded = false;
  PresentPages pages;
  DialogFonts fonts;
  UniqueBrush background;
  UniqueBrush white;
  UniqueBitmap error_bitmap;
  SIZE error_size{};
  std::unique_ptr<TListViewItems> rows;  // of the list page that is open
  std::vector<int> column_widths;        // as the list page set them: the user changed the others

  const ModuleSettings& Settings() const { return *input->settings; }
  const std::string& Text(TextId id) const { return Settings().Text(id); }
};

DialogSession& Session();

/// Makes the page and puts it into the tab control; a negative index names the page itself.
void SelectTabPage(int index);
void PlaceTabPage();
void DestroyTabPage();
/// Enter on the call-stack page: the selected row does what a double click does. False when no
/// row is selected.
bool ActivateSelectedStackRow();
