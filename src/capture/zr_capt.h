#pragma once
// The capture program's main form: the hot key, the capture of the foreground window, the popup
// menu, the keys, the files, the settings and the life in the notification area.
#include <windows.h>

#include <memory>
#include <string>

#include "capture/capture_pictures.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/form.h"
#include "platform/gui/menu.h"
#include "platform/gui/panel.h"
#include "platform/gui/scroll_box.h"
#include "platform/gui/timer.h"

class TZrImage;
class TZrMag;
class TZrTrayIcon;

class TfZrCapt : public TForm {
 public:
  explicit TfZrCapt(TComponent* owner);
  ~TfZrCapt() override;

  void Loaded() override;
  void WndProc(TMessage& message) override;

  void ResetImage();
  void UpdateCaption();
  void ShowMag(bool on);
  void SaveToFile();
  void ReadFile();

  // What the image view asks of the form.
  bool DrawBorder() const { return mPop_DrawBorder->Checked(); }
  bool AutoSaveToClipboard() const { return mPop_AutoSaveToClipboard->Checked(); }
  TZoomMethod ZoomMethod() const;
  TScrollBox& ScrollBox() { return *xScroll; }
  void ShowPointer(int x, int y);
  void ShowDebugInfo();

  // What the magnifier asks of the form.
  TTimer& MagTimer() { return *MagTimer_; }
  TPopupMenu& MagMenu() { return *mMag; }
  bool Crosshairs = true;
  int MagZoom = 4;

 protected:
  void KeyDown(WORD& key, TShiftState shift) override;

 private:
  void MakeComponents();
  void MakePopupMenu();
  void MakeMagMenu();
  void MakeDebugPanel();
  void FormCreate();
  void FormDestroy();
  void FormClose(TCloseAction& action);
  void CaptureForeground();
  void mPopPopup();
  void mPop_MagClick();
  void MagTimerTimer();
  void AppActivate();
  void TrayIconClick();

  TPanel* Info = nullptr;
  TPanel* pDebug = nullptr;
  TPanel* pInfo[5] = {};
  TPanel* pScroll = nullptr;
  TScrollBox* xScroll = nullptr;
  TZrImage* Image = nullptr;
  TPopupMenu* mPop = nullptr;
  TMenuItem* mPop_SaveToFile = nullptr;
  TMenuItem* mPop_ReadFile = nullptr;
  TMenuItem* mPop_Reset = nullptr;
  TMenuItem* mPop_RemoveRect = nullptr;
  TMenuItem* mPop_PrintPortrait = nullptr;
  TMenuItem* mPop_PrintLandscape = nullptr;
  TMenuItem* mPop_ZoomIn = nullptr;
  TMenuItem* mPop_ZoomOut = nullptr;
  TMenuItem* mPop_ZoomFast = nullptr;
  TMenuItem* mPop_ZoomPrecise = nullptr;
  TMenuItem* mPop_Mag = nullptr;
  TMenuItem* mPop_Help[5] = {};
  TMenuItem* mPop_AutoSaveToClipboard = nullptr;
  TMenuItem* mPop_DrawBorder = nullptr;
  TMenuItem* mPop_Shutdown = nullptr;
  TSaveDialog* SaveDialog = nullptr;
  TOpenDialog* ReadDialog = nullptr;
  TZrTrayIcon* TrayIcon = nullptr;
  TTimer* MagTimer_ = nullptr;
  TPopupMenu* mMag = nullptr;
  TZrMag* Mag = nullptr;

  std::string ReadPath;
  std::string CapturePath;
  bool Saving = false;
  bool ShuttingDown = false;
  bool HotKeyRegistered = false;
};
