#include "logger/server_form.h"

#include <windowsx.h>

#include "components/tray_icon.h"
#include "logger/log_window.h"
#include "logger/panel_button.h"
#include "logger/print_lines.h"
#include "logger/server_settings.h"
#include "logger/settings.h"
#include "logger/status_panels.h"
#include "platform/gui/application.h"
#include "platform/gui/check_box.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/edit.h"
#include "platform/gui/find_dialog.h"
#include "platform/gui/label.h"
#include "platform/gui/menu.h"
#include "platform/gui/panel.h"
#include "platform/gui/status_bar.h"
#include "platform/runtime/module.h"
#include "platform/runtime/scope_exit.h"
#include "platform/runtime/screen_dpi.h"
#include "platform/runtime/text.h"
#include "shared/send_mail.h"
#include "shared/zr_regs.h"
#include "shared/zr_util.h"

namespace {

constexpr char kDisplayCaption[] = "&Display";
constexpr char kHideCaption[] = "&Hide";
constexpr char kSupportAddress[] = ZR_LOGGER_SUPPORT_ADDRESS;

// Sizes in pixels of a screen of 96 pixels to the inch, which the form scales to the screen's.
constexpr RECT kFormBounds{65, 397, 65 + 733, 397 + 169};
constexpr int kToolBarHeight = 20;
constexpr int kStatusBarHeight = 18;
constexpr int kButtonWidth = 46;
constexpr int kShutdownButtonWidth = kButtonWidth + 12;
constexpr int kDebugLineWidth = 209;
constexpr int kLabelWidth = 26;  // its caption starts with two blanks
constexpr int kEditWidth = 32;
constexpr int kOnTopWidth = 64;
constexpr RECT kOnTopBox{4, 2, 4 + 58, 2 + 16};
constexpr int kLogFontHeight = -12;  // 9 points

constexpr TColor kPressedColor = clGray;

/// Disables a command's button and shows the hourglass until the command is over, however it ends.
class BusyCommand {
 public:
  explicit BusyCommand(TPanel* button) : button_(button) {
    SetScreenCursor(TCursor::HourGlass);
    button_->SetEnabled(false);
  }
  BusyCommand(const BusyCommand&) = delete;
  BusyCommand& operator=(const BusyCommand&) = delete;
  ~BusyCommand() {
    button_->SetEnabled(true);
    button_->Invalidate();
    SetScreenCursor(TCursor::Default);
  }

 private:
  TPanel* button_;
};

struct StateLook {
  TColor color;
  const char* name;
};

StateLook LookOf(TServerState state) {
  switch (state) {
    case TServerState::Suspended:
      return {clYellow, "Suspended"};
    case TServerState::Active:
      return {clLime, "Active"};
    case TServerState::Unknown:
      break;
  }
  return {clRed, "Unknown"};
}

/// A length given for a 96-DPI screen, on this one.
int Scaled(int length) {
  return ::Scaled(length, ScreenDpi());
}

/// Keeps the control's font at its size in points on this screen.
void ScaleFont(TControl* control) {
  control->Font().SetHeight(Scaled(control->Font().Height()));
}

}  // namespace

TfZrSrvr::TfZrSrvr(TComponent* owner) : TForm(owner), server_(*this) {
  SetText(kServerTitle);
  SetBounds(Scaled(kFormBounds.left), Scaled(kFormBounds.top),
            Scaled(kFormBounds.right - kFormBounds.left),
            Scaled(kFormBounds.bottom - kFormBounds.top));
  ScaleFont(this);
  KeyPreview = true;
  SetIcon(Application().Icon());

  MakeToolBar();
  MakeStatusBar();
  MakeLogWindow();
  MakeMenu();
  std::vector<std::string> panel_texts;
  for (const StatusPanel& panel : kStatusPanels) panel_texts.emplace_back(panel.text);
  batch_ = std::make_unique<ScreenBatch>(this, *pInf, *xMemo, std::move(panel_texts));

  TrayIcon = new TZrTrayIcon(this);
  TrayIcon->SetAnimate(true);
  TrayIcon->CloseToTray = false;
  TrayIcon->SetHint(kServerTitle);
  TrayIcon->MinimizeToTray = true;
  TrayIcon->PopupMenu = mPopIcon;
  TrayIcon->SetIcon(Application().Icon());
  TrayIcon->OnMinimize = [this](TObject*) { mPopIcon_Display->SetCaption(kDisplayCaption); };
  TrayIcon->OnRestore = [this](TObject*) { mPopIcon_Display->SetCaption(kHideCaption); };
  TrayIcon->OnDblClick = [](TObject*, TMouseButton, TShiftState, bool&) {};

  xFindDlg = new TFindDialog(this);
  xFindDlg->OnShow = [this](TObject*) { xFindDlgShow(); };
  xFindDlg->OnFind = [this](TObject*) { xFindDlgFind(); };

  OnCreate = [this](TObject*) {
    // A failure is shown, and the server runs on without what came after it.
    try {
      FormCreate();
    } catch (...) {
      Application().HandleException(this);
    }
  };
  OnClose = [this](TObject*, TCloseAction& action) { FormClose(action); };
  OnCloseQuery = [](TObject*, bool&) {};
  OnKeyDown = [this](TObject*, WORD& key, TShiftState) { FormKeyDown(key); };
}

// Layout

void TfZrSrvr::MakeToolBar() {
  pTool = new TPanel(this);
  pTool->SetParent(this);
  pTool->SetHeight(Scaled(kToolBarHeight));
  ScaleFont(pTool);
  pTool->SetAlign(TAlign::Top);
  pTool->BevelOuter = TBevelCut::None;

  xDebug = new TMemo(pTool);
  xDebug->SetParent(pTool);
  xDebug->SetWidth(Scaled(kDebugLineWidth));
  ScaleFont(xDebug);
  xDebug->SetAlign(TAlign::Left);
  xDebug->SetColor(clWhite);
  xDebug->WordWrap = false;
  xDebug->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    SetCapture(xDebug->Handle());
  };
  xDebug->OnKeyDown = [this](TObject*, WORD& key, TShiftState) { xDebugKeyDown(key); };

  const auto add_edit = [this](const char* caption, const char* text) {
    auto* const label = new TLabel(pTool);
    label->SetParent(pTool);
    label->SetText(caption);
    label->SetWidth(Scaled(kLabelWidth));
    ScaleFont(label);
    label->SetAlign(TAlign::Left);
    auto* const edit = new TEdit(pTool);
    edit->SetParent(pTool);
    edit->SetText(text);
    edit->SetWidth(Scaled(kEditWidth));
    ScaleFont(edit);
    edit->SetAlign(TAlign::Left);
    return edit;
  };
  xScrTabWid = add_edit("  Scr", "35");
  xScrTabWid->OnChange = [this](TObject*) { xScrTabWidChange(); };
  xPrtWid = add_edit("  Prt", "50");
  xPrtWid->OnClick = [this](TObject*) { ReadPrintWidth(); };
  xPrtWid->OnDblClick = [this](TObject*) { ReadPrintWidth(); };
  xPrtWid->OnExit = [this](TObject*) { ReadPrintWidth(); };
  xPrtWid->OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
    if (key == VK_RETURN) ReadPrintWidth();
  };

  // Right-aligned controls stand from the right edge leftwards, in the order they are made.
  bShutdown = MakeButton("Shu&tdown", kShutdownButtonWidth, [this](TObject*) { bShutdownClick(); });
  bDebug = MakeButton("Debu&g", kButtonWidth, [this](TObject*) { bDebugClick(); });
  bPrint = MakeButton("&Print", kButtonWidth, [this](TObject*) { bPrintClick(); });
  bWrite = MakeButton("&Write", kButtonWidth, [this](TObject*) { bWriteClick(); });
  bEmail = MakeButton("&Email", kButtonWidth, [this](TObject*) { bEmailClick(); });
  bFind = MakeButton("&Find", kButtonWidth, [this](TObject*) { bFindClick(); });
  bClear = MakeButton("&Clear", kButtonWidth, [this](TObject*) { bClearClick(); });
  for (TPanel* button : {bShutdown, bDebug, bPrint, bWrite, bEmail, bFind, bClear}) {
    button->OnMouseDown = [button](TObject*, TMouseButton, TShiftState, int, int) {
      button->SetColor(kPressedColor);
    };
    button->OnMouseUp = [button](TObject*, TMouseButton, TShiftState, int, int) {
      button->SetColor(clBtnFace);
    };
  }
  bDebug->OnMouseDown = nullptr;  // it shows the setting in its colour
  bDebug->OnMouseUp = nullptr;

  pOnTop = new TPanel(pTool);
  pOnTop->SetParent(pTool);
  pOnTop->SetWidth(Scaled(kOnTopWidth));
  pOnTop->SetAlign(TAlign::Right);
  bOnTop = new TCheckBox(pOnTop);
  bOnTop->SetParent(pOnTop);
  bOnTop->SetText("On &Top");
  bOnTop->SetBounds(Scaled(kOnTopBox.left), Scaled(kOnTopBox.top),
                    Scaled(kOnTopBox.right - kOnTopBox.left),
                    Scaled(kOnTopBox.bottom - kOnTopBox.top));
  ScaleFont(bOnTop);
  bOnTop->OnClick = [this](TObject*) { bOnTopClick(); };
}

TPanel* TfZrSrvr::MakeButton(const char* caption, int width, TNotifyEvent on_click) {
  auto* const button = new TPanelButton(pTool);
  button->SetParent(pTool);
  button->SetText(caption);
  button->SetWidth(Scaled(width));
  ScaleFont(button);
  button->SetAlign(TAlign::Right);
  button->OnClick = std::move(on_click);
  return button;
}

void TfZrSrvr::MakeLogWindow() {
  xMemo = new TLogWindow(this);
  xMemo->SetParent(this);
  xMemo->SetAlign(TAlign::Client);
  xMemo->SetColor(clInfoBk);
  xMemo->Font().SetName("Courier New");
  xMemo->Font().SetPitch(TFontPitch::Fixed);  // the columns line up in any monospaced face
  xMemo->Font().SetHeight(Scaled(kLogFontHeight));
}

void TfZrSrvr::MakeStatusBar() {
  pInf = new TStatusBar(this);
  pInf->SetParent(this);
  pInf->SetHeight(Scaled(kStatusBarHeight));
  ScaleFont(pInf);
  pInf->SizeGrip = false;
  for (const StatusPanel& panel : kStatusPanels) pInf->AddPanel(panel.text, Scaled(panel.width));
}

void TfZrSrvr::MakeMenu() {
  mPopIcon = new TPopupMenu(this);
  mPopIcon->Alignment = TPopupAlignment::Right;
  mPopIcon->OnPopup = [this](TObject*) { mPopIconPopup(); };
  mPopIcon_Display = AddMenuItem(kDisplayCaption, [this](TObject*) { ToggleDisplay(); });
  AddMenuItem("-", nullptr);
  mPopIcon_LogDesigning = AddMenuItem("Log &Designing", [this](TObject*) {
    ToggleSetting(mPopIcon_LogDesigning, kSettingLogDesigning);
  });
  mPopIcon_LogRunning = AddMenuItem(
      "Log &Running", [this](TObject*) { ToggleSetting(mPopIcon_LogRunning, kSettingLogRunning); });
  AddMenuItem("-", nullptr);
  mPopIcon_LogToFile = AddMenuItem("Log to &File", [this](TObject*) {
    mPopIcon_LogToFile->SetChecked(!mPopIcon_LogToFile->Checked());
    server_.SetLogToFile(mPopIcon_LogToFile->Checked());
  });
  mPopIcon_LogToScreen = AddMenuItem("Log to &Screen", [this](TObject*) {
    mPopIcon_LogToScreen->SetChecked(!mPopIcon_LogToScreen->Checked());
    server_.SetLogToScreen(mPopIcon_LogToScreen->Checked());
  });
  mPopIcon_ProgToLog = AddMenuItem(
      "Prog to &Log", [this](TObject*) { ToggleSetting(mPopIcon_ProgToLog, kSettingProgToLog); });
  mPopIcon_MinimizeToTray = AddMenuItem("Minimize to Tray", [this](TObject*) {
    ToggleSetting(mPopIcon_MinimizeToTray, kSettingMinimizeToTray);
    TrayIcon->MinimizeToTray = mPopIcon_MinimizeToTray->Checked();
  });
  AddMenuItem("-", nullptr);
  mPopIcon_Shutdown = AddMenuItem("&Shutdown", [this](TObject*) { bShutdownClick(); });
  xMemo->PopupMenu = mPopIcon;
  // The tray icon switches the menu's automatic popup off when it shows it; the log window keeps
  // its menu all the same.
  xMemo->AddMessageHook(this, [this](TMessage& message) {
    if (message.Msg != WM_CONTEXTMENU) return false;
    POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    if (point.x == -1 && point.y == -1) GetCursorPos(&point);
    mPopIcon->PopupComponent = xMemo;
    mPopIcon->Popup(point.x, point.y);
    return true;
  });
}

TMenuItem* TfZrSrvr::AddMenuItem(const char* caption, TNotifyEvent on_click) {
  return mPopIcon->Add(caption, std::move(on_click));
}

// Start-up and closing

void TfZrSrvr::FormCreate() {
  DeleteFileA(DefaultLogFileName().c_str());
  WriteFirstRunValues();
  StoreLogPath();
  if (const std::vector<std::string> parameters = ProgramParameters(); !parameters.empty()) {
    ApplyServerParameter(parameters.front());
  }
  ApplyScreenTabWidth();
  server_.ReadSwitches();

  const bool to_tray = GetRegBoolean(kLoggerKey, kSettingMinimizeToTray, false);
  TrayIcon->MinimizeToTray = to_tray;
  if (!to_tray) {
    Application().ShowMainForm = true;
    Show();
    ShowDisplayCaption();
  }
  ReadPrintWidth();
  server_.SetExpandTabs(true);
  server_.SetState(TServerState::Active);
  bClearClick();
  server_.MyLog("ZrSrvr.FormCreate", std::string("Path=") + kLoggerKey + " Key=" + kLogPathValue +
                                         " Value=" + ModuleFileName());
}

void TfZrSrvr::ApplyScreenTabWidth() {
  int width = GetRegInteger(kLoggerKey, kSettingScreenTabWidth, kDefaultScreenTabWidth);
  if (width <= 0) width = kDefaultScreenTabWidth;  // it would cut every routine name
  server_.SetScreenTabWidth(width);
  const std::string text = std::to_string(width);
  if (text != xScrTabWid->Text()) xScrTabWid->SetText(text);  // runs the change handler
}

void TfZrSrvr::FormClose(TCloseAction& action) {
  server_.SetLogToFile(false);
  action = TCloseAction::None;
  TrayIcon->MinimizeMainForm();
}

void TfZrSrvr::FormKeyDown(WORD& key) {
  if (key == VK_F3) bFindClick();
}

// Commands

void TfZrSrvr::bClearClick() {
  server_.Clear();
}

void TfZrSrvr::bFindClick() {
  bFind->SetEnabled(false);
  const ScopeExit enable([this] { bFind->SetEnabled(true); });
  xFindDlg->Execute();
}

void TfZrSrvr::xFindDlgShow() {
  if (xMemo->SelLength() > 0) {
    xFindDlg->SetFindText(xMemo->SelText());
    const int end = xMemo->SelStart() + xMemo->SelLength();
    xMemo->SetSel(end, 0);
  }
  // Every arriving line leaves the caret behind it: a search from there starts at the top.
  find_start_ = xMemo->CaretAtEnd() ? 0 : xMemo->SelStart();
  find_pos_ = find_start_;
  find_wrapped_ = false;
}

void TfZrSrvr::xFindDlgFind() {
  const std::string& wanted = xFindDlg->FindText();
  if (wanted.empty()) {
    Beep();
    return;
  }
  const LogLines& lines = xMemo->Lines();
  int found = lines.Find(wanted, find_pos_);
  if (found < 0 && !find_wrapped_ && find_start_ > 0) {
    find_wrapped_ = true;
    found = lines.Find(wanted, 0);
  }
  if (found < 0 || (find_wrapped_ && found >= find_start_)) {
    find_pos_ = lines.CharCount();
    xFindDlg->CloseDialog();
    return;
  }
  xMemo->SetSel(found, static_cast<int>(wanted.size()));
  find_pos_ = found + static_cast<int>(wanted.size());
}

void TfZrSrvr::bEmailClick() {
  bEmail->SetEnabled(false);
  const ScopeExit enable([this] { bEmail->SetEnabled(true); });
  xMemo->SelectAll();
  Clipboard().SetAsText(xMemo->Lines().Text());  // the window keeps its lines when this fails
  // Until the mail program runs, the window is the only place besides the clipboard that holds
  // the lines.
  if (SendMail("", kSupportAddress)) server_.EmptyWindow();
}

void TfZrSrvr::bWriteClick() {
  const BusyCommand busy(bWrite);
  server_.Write();
}

void TfZrSrvr::bPrintClick() {
  const BusyCommand busy(bPrint);
  server_.Print([this](int count, FunctionRef<std::string(int)> line) {
    PrintLines(count, line, xMemo->Font());
  });
}

void TfZrSrvr::bDebugClick() {
  bDebug->SetEnabled(false);
  const ScopeExit enable([this] { bDebug->SetEnabled(true); });
  const bool debugging = GetRegBoolean(kLoggerKey, kSettingDebugging, false);
  bDebug->SetColor(debugging ? clBtnFace : clRed);
  PutRegBoolean(kLoggerKey, kSettingDebugging, !debugging);
}

void TfZrSrvr::bOnTopClick() {
  SetTopMost(Handle(), bOnTop->Checked());
}

void TfZrSrvr::bShutdownClick() {
  Application().Terminate();
}

void TfZrSrvr::xScrTabWidChange() {
  const int width = StrToIntDef(xScrTabWid->Text(), kDefaultScreenTabWidth);
  if (width <= 0) return;
  server_.SetScreenTabWidth(width);
  PutRegInteger(kLoggerKey, kSettingScreenTabWidth, width);
  xMemo->SetTabStop(width);
}

void TfZrSrvr::ReadPrintWidth() {
  server_.SetPrintWidth(StrToIntDef(xPrtWid->Text(), kDefaultPrintWidth));
}

void TfZrSrvr::xDebugKeyDown(WORD& key) {
  if (key != VK_RETURN) return;
  server_.DebugInput();
  ReleaseCapture();
  key = 0;
}

// Tray menu

void TfZrSrvr::mPopIconPopup() {
  ShowDisplayCaption();
  mPopIcon_LogDesigning->SetChecked(GetRegBoolean(kLoggerKey, kSettingLogDesigning, false));
  mPopIcon_LogRunning->SetChecked(GetRegBoolean(kLoggerKey, kSettingLogRunning, false));
  mPopIcon_ProgToLog->SetChecked(GetRegBoolean(kLoggerKey, kSettingProgToLog, false));
  mPopIcon_MinimizeToTray->SetChecked(GetRegBoolean(kLoggerKey, kSettingMinimizeToTray, false));
  mPopIcon_LogToFile->SetChecked(server_.LogToFile());
  mPopIcon_LogToScreen->SetChecked(server_.LogToScreen());
}

void TfZrSrvr::ToggleSetting(TMenuItem* item, const char* value_name) {
  item->SetChecked(!item->Checked());
  PutRegBoolean(kLoggerKey, value_name, item->Checked());
}

void TfZrSrvr::ShowDisplayCaption() {
  const bool shown = IsWindowVisible(Handle()) && !IsIconic(Handle());
  mPopIcon_Display->SetCaption(shown ? kHideCaption : kDisplayCaption);
}

void TfZrSrvr::ToggleDisplay() {
  if (mPopIcon_Display->Caption() == kDisplayCaption) {
    TrayIcon->RestoreFromTray();
  } else {
    TrayIcon->MinimizeMainForm();
  }
}

// Messages

void TfZrSrvr::WndProc(TMessage& message) {
  if (message.Msg != WM_COPYDATA) {
    TForm::WndProc(message);
    return;
  }
  DefaultHandler(message);
  const TServerState state =
      server_.Receive(reinterpret_cast<const COPYDATASTRUCT*>(message.LParam));
  message.Result = static_cast<LRESULT>(state);
  Application().ProcessMessages();
}

// LogView

bool TfZrSrvr::AddLine(std::string_view line, int tab_width) {
  if (!xMemo->AddLine(line, tab_width)) return false;
  batch_->LinesAdded();
  return true;
}

bool TfZrSrvr::AddNotice(std::string_view line, int tab_width) {
  if (!xMemo->AddNotice(line, tab_width)) return false;
  batch_->LinesAdded();
  return true;
}

void TfZrSrvr::ClearLines() {
  xMemo->Clear();
}

const LogLines& TfZrSrvr::Lines() const {
  return xMemo->Lines();
}

void TfZrSrvr::ShowPanel(int panel, std::string_view text) {
  batch_->SetPanel(panel, text);
}

void TfZrSrvr::ShowState(TServerState state) {
  const StateLook look = LookOf(state);
  xMemo->SetColor(look.color);
  batch_->SetPanelNow(kStatePanel, look.name);
}

std::string TfZrSrvr::TakeDebugInput() {
  constexpr std::size_t kLongestTaken = 255;
  if (xDebug->TextLength() == 0) return {};
  std::string text = xDebug->Text().substr(0, kLongestTaken);
  xDebug->SetText("");
  return text;
}
