#pragma once

// The log server's main window: tool bar, log window, status bar, tray icon and its menu. Clients
// find it by its class and caption. The receiving and filing of lines is LogServer's; the form
// shows them and offers the commands.

#include <memory>
#include <string>
#include <string_view>

#include "logger/log_server.h"
#include "logger/log_view.h"
#include "logger/screen_batch.h"
#include "platform/gui/form.h"

class TCheckBox;
class TEdit;
class TFindDialog;
class TLabel;
class TLogWindow;
class TMemo;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TStatusBar;
class TZrTrayIcon;

class TfZrSrvr : public TForm, private LogView {
 public:
  explicit TfZrSrvr(TComponent* owner);

  void WndProc(TMessage& message) override;

 private:
  // Layout
  void MakeToolBar();
  TPanel* MakeButton(const char* caption, int width, TNotifyEvent on_click);
  void MakeLogWindow();
  void MakeStatusBar();
  void MakeMenu();
  TMenuItem* AddMenuItem(const char* caption, TNotifyEvent on_click);

  // Start-up and closing
  void FormCreate();
  void ApplyScreenTabWidth();
  void FormClose(TCloseAction& action);
  void FormKeyDown(WORD& key);

  // Commands
  void bClearClick();
  void bFindClick();
  void xFindDlgShow();
  void xFindDlgFind();
  void bEmailClick();
  void bWriteClick();
  void bPrintClick();
  void bDebugClick();
  void bOnTopClick();
  void bShutdownClick();
  void xScrTabWidChange();
  void ReadPrintWidth();
  void xDebugKeyDown(WORD& key);

  // Tray menu
  void mPopIconPopup();
  void ToggleSetting(TMenuItem* item, const char* value_name);
  void ToggleDisplay();
  /// "&Hide" while the window is shown, else "&Display".
  void ShowDisplayCaption();

  // LogView
  bool AddLine(std::string_view line, int tab_width) override;
  bool AddNotice(std::string_view line, int tab_width) override;
  void ClearLines() override;
  const LogLines& Lines() const override;
  void ShowPanel(int panel, std::string_view text) override;
  void ShowState(TServerState state) override;
  std::string TakeDebugInput() override;

  TPanel* pTool;
  TMemo* xDebug;
  TEdit* xScrTabWid;
  TEdit* xPrtWid;
  TPanel* pOnTop;
  TCheckBox* bOnTop;
  TPanel* bClear;
  TPanel* bFind;
  TPanel* bEmail;
  TPanel* bWrite;
  TPanel* bPrint;
  TPanel* bDebug;
  TPanel* bShutdown;
  TLogWindow* xMemo;
  TStatusBar* pInf;
  TPopupMenu* mPopIcon;
  TMenuItem* mPopIcon_Display;
  TMenuItem* mPopIcon_LogDesigning;
  TMenuItem* mPopIcon_LogRunning;
  TMenuItem* mPopIcon_LogToFile;
  TMenuItem* mPopIcon_LogToScreen;
  TMenuItem* mPopIcon_ProgToLog;
  TMenuItem* mPopIcon_MinimizeToTray;
  TMenuItem* mPopIcon_Shutdown;
  TZrTrayIcon* TrayIcon;
  TFindDialog* xFindDlg;
  std::unique_ptr<ScreenBatch> batch_;

  LogServer server_;
  /// A search runs from where the dialog was shown to the end, then once from the top to there.
  int find_pos_ = 0;
  int find_start_ = 0;
  bool find_wrapped_ = false;
};
