#pragma once

// The log server's main window: tool bar, log window, status bar, tray icon and its menu. Clients
// find it by its class and caption. The receiving and filing of lines is LogServer's; the form
// shows them and offers the commands.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "logger/log_server.h"
#include "logger/log_view.h"
#include "platform/gui/form.h"

class TCheckBox;
class TEdit;
class TFindDialog;
class TLabel;
class TMemo;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TStatusBar;
class TTimer;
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

  // LogView
  void AddLine(std::string_view line) override;
  void ClearLines() override;
  std::vector<std::string> Lines() const override;
  int CharCount() const override;
  void ShowPanel(int panel, std::string_view text) override;
  void ShowState(TServerState state) override;
  std::string TakeDebugInput() override;

  /// Lines and panel texts reach their controls in batches: every change of a visible control
  /// costs a repaint, which would otherwise bound the lines a second.
  void ScheduleRefresh();
  void Refresh();
  void FlushLines() const;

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
  TMemo* xMemo;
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
  TTimer* refresh_timer_;

  LogServer server_;
  int find_pos_ = 0;

  mutable std::string pending_lines_;
  std::vector<std::string> panel_texts_;
  std::vector<bool> panel_changed_;
};
