#pragma once

// The arithmetic of the exception dialog's layout, apart from the windows it places.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/function_ref.h"
#include "platform/runtime/screen_dpi.h"

using TextWidth = FunctionRef<int(std::string_view text)>;

/// The pages of the dialog, by their fixed number.
enum class DialogPage { General = 0, CallStack = 1, Modules = 2, Cpu = 3, Other = 4 };
inline constexpr int kPageCount = 5;

struct PresentPages {
  bool modules = true;
  bool cpu = true;
  bool other = true;  // there is custom data
  bool Has(DialogPage page) const;
};

/// The page of a tab position, counting over the pages that are missing.
DialogPage PageOfTab(int tab, const PresentPages& pages);
/// The tab position of a present page.
int TabOfPage(DialogPage page, const PresentPages& pages);
/// The page shown first: the one `first_tab` names (its low 7 bits), or General when that page
/// is missing or the number names none.
DialogPage FirstPage(int first_tab, const PresentPages& pages);

/// Height below the tab area for the check boxes and the support link.
int ExtraHeight(bool send, bool screenshot, bool copy, bool link, int dpi);

/// The width of the three buttons in a row: the widest caption with room to spare, at least 75
/// pixels of a 96-DPI screen.
int ButtonWidth(const std::vector<std::string>& captions, TextWidth width, int dpi);

/// The compact dialog's size and the message's area, in pixels.
struct CompactLayout {
  int text_width = 0;
  int text_height = 0;
  int dialog_width = 0;
  int dialog_height = 0;
};
struct CompactMetrics {
  int frame_width;   // SM_CXFRAME
  int frame_height;  // SM_CYFRAME
  int caption_height;
  int line_height;
  int max_dialog_height;  // the screen's; a longer message is cut off rather than the buttons
  int dpi = kDesignDpi;
};
/// The message and a line of the check boxes' texts decide the size; a line too wide for 640
/// pixels (of a 96-DPI screen) wraps, making the dialog taller instead.
CompactLayout CompactDialogLayout(std::string_view message, std::string_view check_line,
                                  const CompactMetrics& metrics, TextWidth width);

/// The height of a text wrapped into `width` pixels: each line takes as many line heights as it
/// needs, an empty one counting as a blank.
int WrappedTextHeight(std::string_view text, int width, int line_height, TextWidth measure);

/// The lines of a text, split at CR LF, CR or LF.
std::vector<std::string_view> TextLines(std::string_view text);
/// The text with CR LF at every line end, which is the only one an edit control breaks at.
std::string WithCrLfLineEnds(std::string_view text);

/// Column widths narrowed, each in proportion to what it has above its floor, until they add up
/// to at most `budget` or every one is at its floor.
std::vector<int> NarrowedToBudget(std::vector<int> widths, const std::vector<int>& floors,
                                  int budget);

/// The stored window placement of the details mode, pulled onto the screen.
struct DialogPlacement {
  int left = 0;
  int top = 0;
  int width = 745;
  int height = 468;
  int state = 1;  // 1 normal, 3 maximised, 6 minimised
};
/// The placement of a details dialog that has none stored, before it is centred.
DialogPlacement DefaultPlacement(int dpi);
/// Reads each value with `read`, which answers the default when the value is missing or no number.
/// A stored size is the user's and stays as it is; the default one is scaled to the screen.
DialogPlacement LoadPlacementValues(int screen_width, int screen_height, int extra_height, int dpi,
                                    FunctionRef<int(const char* key, int fallback)> read);

/// A stored setting as a number: the default when it is missing or no whole decimal number.
int SettingNumber(std::string_view text, int fallback);
