#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "exceptions/core/dialogs/dialog_chrome.h"
#include "exceptions/core/dialogs/dialog_ids.h"
#include "exceptions/core/dialogs/dialog_session.h"
#include "exceptions/core/dialogs/page_cells.h"
#include "exceptions/core/dialogs/rtf_text.h"
#include "exceptions/core/dialogs/source_position_mailslot.h"
#include "exceptions/core/dialogs/thread_caption.h"
#include "exceptions/core/symbols/modules_list.h"
#include "exceptions/core/util/ini_file.h"
#include "exceptions/support/common/default_charset.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

constexpr const char* kTemplates[] = {"OL_TAB_GENERAL", "OL_TAB_CALLSTACK", "OL_TAB_MODULESLIST",
                                      "OL_TAB_CPU", "OL_TAB_CUSTOMDATA"};
constexpr int kTwipsPerPixel = 15;
constexpr int kCellCapacity = 256;
constexpr char kMailslotName[] = "OstrelLog";
constexpr char kEnvironmentWindowClass[] = "TAppBuilder";
constexpr int kNoWidth = -1;
// Lengths in pixels of a 96-DPI screen.
// Room beside a cell's text as the rows are drawn: the first column's icon, and the margins.
constexpr int kFirstCellMargins = 20 + 2 + 1;
constexpr int kCellMargins = 6 + 6 + 1;
constexpr int kHeaderTextMargins = 16;
// The view below the page's label.
constexpr int kViewTop = 20;
constexpr int kViewRightMargin = 5;
constexpr int kViewBottomMargin = 3;
// A column grows to twice its default at most, so that a few long names do not push the
// columns after it out of sight.
constexpr int kMostGrowth = 2;
// The page reaches over the display area's margin onto the tab control's edge, which the
// control draws in unscaled pixels.
constexpr int kPageLeftOverlap = 3;
constexpr int kPageTopOverlap = 1;

struct Column {
  TextId header;
  const char* key;
  int width;
  int format;
};

constexpr std::array<Column, 6> kStackColumns{{
    {TextId::StackAddress, "Col0", 89, LVCFMT_LEFT},
    {TextId::StackModule, "Col1", 92, LVCFMT_LEFT},
    {TextId::StackUnit, "Col2", 126, LVCFMT_LEFT},
    {TextId::StackClass, "Col3", 126, LVCFMT_LEFT},
    {TextId::StackProcedure, "Col4", 200, LVCFMT_LEFT},
    {TextId::StackLine, "Col5", 61, LVCFMT_RIGHT},
}};

// Columns 5 and 6 keep their widths under each other's key, as stored files have them.
constexpr std::array<Column, 7> kModuleColumns{{
    {TextId::ModulesHandle, "ColMod0", 80, LVCFMT_LEFT},
    {TextId::ModulesName, "ColMod1", 96, LVCFMT_LEFT},
    {TextId::ModulesDescription, "ColMod2", 175, LVCFMT_LEFT},
    {TextId::ModulesVersion, "ColMod3", 50, LVCFMT_RIGHT},
    {TextId::ModulesSize, "ColMod4", 54, LVCFMT_RIGHT},
    {TextId::ModulesLastModified, "ColMod6", 80, LVCFMT_LEFT},
    {TextId::ModulesPath, "ColMod5", 712, LVCFMT_LEFT},
}};

DialogSession& S() {
  return Session();
}

HWND View(HWND page) {
  return GetDlgItem(page, OL_ID_PAGE_VIEW);
}

void SetFont(HWND window, HFONT font) {
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void SetLabel(HWND page, TextId text) {
  SetDlgItemTextA(page, OL_ID_PAGE_LABEL, S().Text(text).c_str());
  SetFont(GetDlgItem(page, OL_ID_PAGE_LABEL), S().fonts.dialog.get());
}

struct RtfReader {
  const std::string* text;
  size_t position;
};

DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* read) {
  auto* reader = reinterpret_cast<RtfReader*>(cookie);
  const size_t n = std::min<size_t>(count, reader->text->size() - reader->position);
  std::copy_n(reader->text->data() + reader->position, n, buffer);
  reader->position += n;
  *read = static_cast<LONG>(n);
  return 0;
}

void LoadRtf(HWND rich_edit, const std::string& rtf) {
  RtfReader reader{&rtf, 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&reader), 0, ReadRtf};
  SendMessageA(rich_edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

RtfFont PageRtfFont() {
  return {DefaultCharset(), S().fonts.fixed_face, S().fonts.size};
}

int DashTwips(HWND window) {
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, S().fonts.fixed.get());
  SIZE size{};
  GetTextExtentPoint32A(dc, "---------------------", 21, &size);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return size.cx * kTwipsPerPixel;
}

void InitTextPage(HWND page, DialogPage kind) {
  HWND view = View(page);
  SetFont(view, S().fonts.fixed.get());
  const ExceptionDialogInput& input = *S().input;
  if (kind == DialogPage::Other) {
    SetWindowTextA(view, WithCrLfLineEnds(input.custom_data_text).c_str());
    SetLabel(page, TextId::CustomDataHeader);
    return;
  }
  SendMessageA(view, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
  LoadRtf(view, kind == DialogPage::General
                    ? ReportTextToRtf(input.general_text, PageRtfFont())
                    : CpuTextToRtf(input.cpu_text, PageRtfFont(), DashTwips(view)));
  SendMessageA(view, EM_SETBKGNDCOLOR, 0, RGB(255, 255, 255));
  SetLabel(page, kind == DialogPage::General ? TextId::GeneralHeader : TextId::CpuHeader);
}

/// The cell as the row draws it, with the blanks that indent a nested row.
std::string RawCellText(HWND view, int item, int column) {
  char text[kCellCapacity] = {};
  LVITEMA query{};
  query.iSubItem = column;
  query.pszText = text;
  query.cchTextMax = kCellCapacity;
  SendMessageA(view, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&query));
  return text;
}

std::string CellText(HWND view, int item, int column) {
  return Trim(RawCellText(view, item, column));
}

/// Which columns had a width stored by an earlier dialog.
template <size_t N>
using StoredWidths = std::array<bool, N>;

template <size_t N>
StoredWidths<N> InsertColumns(HWND view, const std::array<Column, N>& columns) {
  StoredWidths<N> stored{};
  for (size_t c = 0; c < columns.size(); ++c) {
    const Column& column = columns[c];
    const int width = SettingNumber(
        ReadIniString(kSettingsFile, kCoordinatesSection, column.key, std::string()), kNoWidth);
    stored[c] = width >= 0;  // no number, or none that a width can be, is no stored width
    LVCOLUMNA item{};
    item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    item.fmt = column.format;
    item.cx = stored[c] ? width : Scaled(column.width, S().fonts.dpi);
    item.pszText = const_cast<char*>(S().Text(column.header).c_str());
    SendMessageA(view, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageA(view, LVM_SETTEXTCOLOR, 0, RGB(0, 0, 0));
  SendMessageA(view, LVM_SETTEXTBKCOLOR, 0, RGB(255, 255, 255));
  SendMessageA(view, LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
  SendMessageA(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  return stored;
}

int StringWidth(HWND view, const std::string& text) {
  return static_cast<int>(
      SendMessageA(view, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

/// The view's width inside its edge and a vertical scroll bar when the dialog has its default
/// size, as the size handler and PlaceTabPage lay it out.
int DefaultViewWidth() {
  const int dpi = S().fonts.dpi;
  const int client = DefaultPlacement(dpi).width - 2 * GetSystemMetrics(SM_CXFRAME);
  RECT display{0, 0, client - 2 * Scaled(kTabMargin, dpi), client};
  SendMessageA(GetDlgItem(S().dialog, OL_ID_TABS), TCM_ADJUSTRECT, FALSE,
               reinterpret_cast<LPARAM>(&display));
  return display.right - display.left - Scaled(kViewRightMargin, dpi) -
         2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL);
}

/// A column that has no stored width grows to its header and its widest cell, so that at first
/// sight nothing is cut; a width that the user chose stays as it is. With `keep_in_view`, the
/// fitted columns give back what the last one needs to stay in view at the dialog's default width.
template <size_t N>
void FitColumns(HWND view, const std::array<Column, N>& columns, const StoredWidths<N>& stored,
                bool keep_in_view) {
  const int items = static_cast<int>(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0));
  const auto px = [](int length) { return Scaled(length, S().fonts.dpi); };
  std::vector<int> widths(N), floors(N);
  for (size_t c = 0; c < columns.size(); ++c) {
    widths[c] = floors[c] = static_cast<int>(SendMessageA(view, LVM_GETCOLUMNWIDTH, c, 0));
    if (stored[c]) continue;
    int needed = StringWidth(view, S().Text(columns[c].header)) + px(kHeaderTextMargins);
    const int margins = px(c == 0 ? kFirstCellMargins : kCellMargins);
    for (int item = 0; item < items; ++item) {
      needed = std::max(needed,
                        StringWidth(view, RawCellText(view, item, static_cast<int>(c))) + margins);
    }
    const int default_width = px(columns[c].width);
    widths[c] = std::clamp(needed, default_width, kMostGrowth * default_width);
    // Short of room, a column gives up what its texts leave free, but the last one nothing.
    floors[c] = c + 1 == N ? widths[c] : std::min(needed, default_width);
  }
  if (keep_in_view) widths = NarrowedToBudget(widths, floors, DefaultViewWidth());
  for (size_t c = 0; c < columns.size(); ++c) SendMessageA(view, LVM_SETCOLUMNWIDTH, c, widths[c]);
  S().column_widths = widths;
}

/// Stores the widths that the user changed: the others are fitted again in the next dialog.
template <size_t N>
void StoreColumnWidths(HWND view, const std::array<Column, N>& columns) {
  for (size_t c = 0; c < columns.size(); ++c) {
    const int width = static_cast<int>(SendMessageA(view, LVM_GETCOLUMNWIDTH, c, 0));
    if (c < S().column_widths.size() && width == S().column_widths[c]) continue;
    WriteIniString(kSettingsFile, kCoordinatesSection, columns[c].key, std::to_string(width));
  }
}

RowIcon ModuleIcon(const std::string& file_name) {
  const size_t dot = file_name.rfind('.');
  const std::string extension = UpperCase(dot == std::string::npos ? "" : file_name.substr(dot));
  if (extension == ".BPL" || extension == ".DPL") return RowIcon::Package;
  if (extension == ".EXE") return RowIcon::Program;
  return RowIcon::Library;
}

void InitModulesPage(HWND page) {
  HWND view = View(page);
  SetFont(view, S().fonts.list.get());
  const auto stored = InsertColumns(view, kModuleColumns);
  S().rows = std::make_unique<TListViewItems>(view);
  for (const DialogModuleRow& module : S().input->modules) {
    S().rows->AddRow(
        {HexAddress(module.handle), module.file_name, module.description,
         ShortVersion(module.version), KilobyteText(module.size), module.file_time, module.folder},
        "", false, 0, ModuleIcon(module.file_name));
  }
  FitColumns(view, kModuleColumns, stored, false);
  SetLabel(page, TextId::ModulesHeader);
}

RowIcon EntryIcon(const DialogStackEntry& entry) {
  if (entry.kind == 4) return RowIcon::Source;
  switch (entry.module_kind) {
    case 1:
      return RowIcon::Program;
    case 2:
      return RowIcon::Package;
    case 0:
    case 3:
      return RowIcon::Library;
    default:
      return RowIcon::Source;
  }
}

void InitCallStackPage(HWND page) {
  HWND view = View(page);
  SetFont(view, S().fonts.list.get());
  const auto stored = InsertColumns(view, kStackColumns);
  S().rows = std::make_unique<TListViewItems>(view);
  const ExceptionDialogInput& input = *S().input;
  const ModuleSettings& settings = S().Settings();
  const bool with_offsets = settings.StackOptions.Has(StackOption::ShowLineOffsets);
  DWORD last_thread = 0;
  bool last_live = false;
  bool first_group = true;
  const std::vector<std::string> empty(kStackColumns.size());
  for (size_t i = 0; i < input.stack.size(); ++i) {
    const DialogStackEntry& entry = input.stack[i];
    if (entry.kind > 7 || !(input.call_stack_kinds & (1u << entry.kind))) continue;
    if (entry.kind == 3 && entry.module_kind == 1) continue;
    if (first_group || entry.thread_id != last_thread || entry.live_stack != last_live) {
      if (entry.live_stack && !first_group) S().rows->AddRow(empty, "", false, 0, RowIcon::None);
      S().rows->AddRow(empty,
                       ThreadCaption(settings, i == 0, entry.live_stack, entry.thread_id, false),
                       true, entry.live_stack ? 1 : 0, RowIcon::None);
    }
    S().rows->AddRow(
        {HexAddress(entry.address), entry.kind == 0 ? "" : FileNamePart(entry.module_file),
         entry.unit, entry.class_name, entry.procedure,
         LineCellText(entry.line, entry.line_offset, with_offsets)},
        "", false, 0, EntryIcon(entry));
    last_thread = entry.thread_id;
    last_live = entry.live_stack;
    first_group = false;
  }
  FitColumns(view, kStackColumns, stored, true);
  SetLabel(page, TextId::CallStackHeader);
}

/// The build date that the embedded data of the address's module keeps; 0 without a module.
double BuildDateOf(std::uint32_t address) {
  const ModuleRecord module =
      ModulesList().ModuleRecordOfAddress(reinterpret_cast<const void*>(address));
  if (!module) return 0;
  double date = 0;
  static_assert(sizeof date == sizeof module->build_date);
  std::memcpy(&date, module->build_date.data(), sizeof date);
  return date;
}

void ActivateStackRow(HWND view, int item) {
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(view, &at);
  const std::string line_cell = CellText(view, item, 5);
  if (line_cell.empty()) {
    S().rows->ToggleGroup(item, at, false);
    return;
  }
  const LineCell parsed = ParseLineCell(line_cell);
  const std::string unit = CellText(view, item, 2), class_name = CellText(view, item, 3),
                    procedure = CellText(view, item, 4);
  const auto address =
      static_cast<std::uint32_t>(std::strtoul(CellText(view, item, 0).c_str(), nullptr, 16));
  const SourcePosition position{unit,
                                class_name,
                                procedure,
                                BuildDateOf(address),
                                SettingNumber(parsed.line, 0),
                                SettingNumber(parsed.offset, -1)};
  if (HWND environment = FindWindowA(kEnvironmentWindowClass, nullptr)) {
    SetForegroundWindow(environment);
  }
  SendSourcePosition(kMailslotName, SourcePositionRecord(position));
}

bool StackNotify(const NMHDR& header) {
  if (header.idFrom != OL_ID_PAGE_VIEW || !S().rows) return false;
  const int selected = static_cast<int>(
      SendMessageA(header.hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (selected < 0) return false;
  if (header.code == NM_CLICK) {
    POINT at;
    GetCursorPos(&at);
    ScreenToClient(header.hwndFrom, &at);
    S().rows->ToggleGroup(selected, at, true);
    return true;
  }
  if (header.code == LVN_ITEMACTIVATE) {
    ActivateStackRow(header.hwndFrom, selected);
    return true;
  }
  return false;
}

INT_PTR ColourMessage(HWND page, UINT message, WPARAM wparam, LPARAM lparam, DialogPage kind) {
  const bool text_page = kind != DialogPage::CallStack && kind != DialogPage::Modules;
  HDC dc = reinterpret_cast<HDC>(wparam);
  if (message == WM_CTLCOLORSTATIC && text_page && reinterpret_cast<HWND>(lparam) == View(page)) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    return reinterpret_cast<INT_PTR>(S().white.get());
  }
  if (!S().own_look) return FALSE;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  return reinterpret_cast<INT_PTR>(S().background.get());
}

template <DialogPage kind>
INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (IsUserAction(message)) ResetAutoClose();
  switch (message) {
    case WM_INITDIALOG:
      if constexpr (kind == DialogPage::CallStack) {
        InitCallStackPage(page);
      } else if constexpr (kind == DialogPage::Modules) {
        InitModulesPage(page);
      } else {
        InitTextPage(page, kind);
      }
      return FALSE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return ColourMessage(page, message, wparam, lparam, kind);
    case WM_DRAWITEM:
      if (S().rows && wparam == OL_ID_PAGE_VIEW) {
        S().rows->CustomDraw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        SetWindowLongPtrA(page, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      if constexpr (kind == DialogPage::CallStack) {
        return StackNotify(*reinterpret_cast<const NMHDR*>(lparam));
      }
      return FALSE;
    case WM_DESTROY:
      if constexpr (kind == DialogPage::CallStack) StoreColumnWidths(View(page), kStackColumns);
      if constexpr (kind == DialogPage::Modules) StoreColumnWidths(View(page), kModuleColumns);
      S().rows.reset();
      S().column_widths.clear();
      return TRUE;
    default:
      return FALSE;
  }
}

constexpr DLGPROC kPageProcs[] = {PageProc<DialogPage::General>, PageProc<DialogPage::CallStack>,
                                  PageProc<DialogPage::Modules>, PageProc<DialogPage::Cpu>,
                                  PageProc<DialogPage::Other>};

}  // namespace

void DestroyTabPage() {
  if (S().page) DestroyWindow(S().page);
  S().page = nullptr;
}

void SelectTabPage(int index) {
  ResetAutoClose();
  const DialogPage page = index < 0 ? static_cast<DialogPage>(-index) : PageOfTab(index, S().pages);
  DestroyTabPage();
  const int p = static_cast<int>(page);
  S().page_kind = page;
  S().page = CreateDialogParamA(OwnModule(), kTemplates[p], GetDlgItem(S().dialog, OL_ID_TABS),
                                kPageProcs[p], 0);
  PlaceTabPage();
  if (S().page && !S().details) ShowWindow(S().page, SW_HIDE);
}

bool ActivateSelectedStackRow() {
  if (S().page_kind != DialogPage::CallStack || !S().page || !S().rows) return false;
  HWND view = View(S().page);
  const int selected =
      static_cast<int>(SendMessageA(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (selected < 0) return false;
  ActivateStackRow(view, selected);
  return true;
}

void PlaceTabPage() {
  if (!S().page) return;
  HWND tabs = GetDlgItem(S().dialog, OL_ID_TABS);
  RECT r;
  GetWindowRect(tabs, &r);
  OffsetRect(&r, -r.left, -r.top);
  SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  const auto px = [](int length) { return Scaled(length, S().fonts.dpi); };
  SetWindowPos(S().page, nullptr, r.left - kPageLeftOverlap, r.top - kPageTopOverlap,
               r.right - r.left + kPageLeftOverlap, r.bottom - r.top + kPageTopOverlap,
               SWP_NOZORDER);
  const int view_top = px(kViewTop);
  SetWindowPos(View(S().page), nullptr, r.left, view_top, r.right - r.left - px(kViewRightMargin),
               r.bottom - r.top - view_top - px(kViewBottomMargin), SWP_NOZORDER);
  // The label takes the room above the view: its template height is short of the font's.
  HWND label = GetDlgItem(S().page, OL_ID_PAGE_LABEL);
  RECT at;
  GetWindowRect(label, &at);
  MapWindowPoints(nullptr, S().page, reinterpret_cast<POINT*>(&at), 2);
  SetWindowPos(label, nullptr, 0, 0, at.right - at.left, view_top - at.top,
               SWP_NOMOVE | SWP_NOZORDER);
}
