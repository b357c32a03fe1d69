#include "capture/zr_capt.h"

#include <algorithm>
#include <vector>

#include "capture/capture_settings.h"
#include "capture/dib_bitmap.h"
#include "capture/image_files.h"
#include "capture/screen_scale.h"
#include "capture/window_capture.h"
#include "capture/zoom_geometry.h"
#include "capture/zr_image.h"
#include "capture/zr_mag.h"
#include "components/tray_icon.h"
#include "platform/gui/application.h"
#include "platform/gui/show_message.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/scope_exit.h"
#include "platform/runtime/text.h"
#include "shared/zr_regs.h"
#include "shared/zr_util.h"

namespace {

constexpr int kHotKeyId = -1;
constexpr char kHint[] = "  PAUSE to capture. <--, -->, Sh+<--, Sh+--> to nudge borders";
constexpr char kFilter[] = "JPG|*.JPG;  *.JPEG|BMP|*.BMP";
constexpr int kJpegFilter = 1;
constexpr int kBmpFilter = 2;
constexpr int kZoomGroup = 1;
constexpr int kMagTimerInterval = 25;
constexpr int kMagFactors[] = {2, 4, 6, 8};
constexpr int kStartMagZoom = 4;
constexpr int kMagGroup = 1;
// Sizes in pixels of a screen of 96 pixels to the inch, which the form scales to the screen's.
constexpr RECT kFormBounds{426, 65, 426 + 363, 65 + 410};
constexpr SIZE kFormClientSize{355, 376};
constexpr int kFontHeight = -11;  // 8 points
constexpr int kDebugPanelHeight = 91;
constexpr int kDebugBarCount = 5;
constexpr int kInfoHeight = 16;

const char* SideName(TSide side) {
  switch (side) {
    case TSide::Left:
      return "Left";
    case TSide::Top:
      return "Top";
    case TSide::Right:
      return "Right";
    case TSide::Bottom:
      return "Bot";
    case TSide::None:
      break;
  }
  return "None";
}

/// Whether the form may have come to the front of the other windows. A click on the caption
/// raises it within the default handling of the click, and some systems tell of that no further.
bool MayHaveRaised(const TMessage& message) {
  switch (message.Msg) {
    case WM_WINDOWPOSCHANGED:
      return !(reinterpret_cast<const WINDOWPOS*>(message.LParam)->flags & SWP_NOZORDER);
    case WM_ACTIVATE:
      return LOWORD(message.WParam) != WA_INACTIVE;
    case WM_NCLBUTTONDOWN:
    case WM_EXITSIZEMOVE:
      return true;
    default:
      return false;
  }
}

std::string RectText(const TZrRect& rect) {
  return RectToStr(RECT{rect.Left, rect.Top, rect.Right, rect.Bottom});
}

}  // namespace

TfZrCapt::TfZrCapt(TComponent* owner) : TForm(owner) {
  SetName("fZrCapt");
  SetText("ZrCapture");
  SetBounds(Scaled(kFormBounds.left), Scaled(kFormBounds.top),
            Scaled(kFormBounds.right - kFormBounds.left),
            Scaled(kFormBounds.bottom - kFormBounds.top));
  SetClientSize(Scaled(kFormClientSize.cx), Scaled(kFormClientSize.cy));
  Font().SetHeight(Scaled(kFontHeight));
  BorderIcons = {true, true, true, true};
  KeyPreview = true;
  MakeComponents();
  PopupMenu = mPop;
  OnCreate = [this](TObject*) { FormCreate(); };
  OnClose = [this](TObject*, TCloseAction& action) { FormClose(action); };
  Application().OnActivate = [this](TObject*) { AppActivate(); };
  Application().OnDeactivate = [this](TObject*) { ShowMag(false); };
}

TfZrCapt::~TfZrCapt() {
  Application().OnActivate = nullptr;
  Application().OnDeactivate = nullptr;
  FormDestroy();
}

void TfZrCapt::MakeComponents() {
  Info = new TPanel(this);
  Info->SetName("Info");
  Info->BevelOuter = TBevelCut::None;
  Info->Alignment = TTextAlignment::Left;
  Info->SetText(kHint);
  Info->Font().SetHeight(Scaled(kFontHeight));
  Info->SetHeight(Scaled(kInfoHeight));
  Info->SetAlign(TAlign::Bottom);
  Info->SetParent(this);
  MakeDebugPanel();

  pScroll = new TPanel(this);
  pScroll->SetName("pScroll");
  pScroll->SetColor(clRed);
  pScroll->BevelInner = TBevelCut::Raised;
  pScroll->BevelOuter = TBevelCut::Lowered;
  pScroll->BorderWidth = 2;
  pScroll->ShowCaption = false;
  pScroll->SetAlign(TAlign::Client);
  pScroll->OnMouseMove = [](TObject*, TShiftState, int, int) {
    RestoreCursor("ZrCapt.pScroll-MouseMove", false);
  };
  pScroll->SetParent(this);

  xScroll = new TScrollBox(pScroll);
  xScroll->SetName("xScroll");
  xScroll->SetColor(clWhite);
  xScroll->SetAlign(TAlign::Client);
  xScroll->OnResize = [this](TObject*) { ShowDebugInfo(); };
  xScroll->SetParent(pScroll);

  MakePopupMenu();

  SaveDialog = new TSaveDialog(this);
  SaveDialog->DefaultExt = "JPG";
  SaveDialog->Filter = kFilter;
  SaveDialog->Options.ShareAware = true;
  SaveDialog->Options.NoTestFileCreate = true;
  ReadDialog = new TOpenDialog(this);
  ReadDialog->DefaultExt = "JPG";
  ReadDialog->Filter = kFilter;
  ReadDialog->Options = {true, true, true, false, true, true, true};

  TrayIcon = new TZrTrayIcon(this);
  TrayIcon->SetName("TrayIcon");
  TrayIcon->SetAnimate(true);
  TrayIcon->CloseToTray = false;
  TrayIcon->HideOnRestore = true;
  TrayIcon->SetHint("ZrCapture");
  TrayIcon->SetShowHint(false);
  TrayIcon->SetIcon(Application().Icon());
  TrayIcon->OnClick = [this](TObject*, TMouseButton, TShiftState) { TrayIconClick(); };
  // A restore through the icon takes the icon away; the next minimise brings it back.
  TrayIcon->OnMinimize = [this](TObject*) { TrayIcon->SetActive(true); };

  MagTimer_ = new TTimer(this);
  MagTimer_->SetEnabled(false);
  MagTimer_->SetInterval(kMagTimerInterval);
  MagTimer_->OnTimer = [this](TObject*) { MagTimerTimer(); };
  MakeMagMenu();
}

void TfZrCapt::MakeDebugPanel() {
  static constexpr const char* kLabels[kDebugBarCount] = {"X,Y", "Orig", "Curr", "Imag",
                                                          "Horz, Vert"};
  pDebug = new TPanel(this);
  pDebug->SetName("pDebug");
  pDebug->SetHeight(Scaled(kDebugPanelHeight));
  pDebug->SetVisible(false);
  pDebug->SetAlign(TAlign::Bottom);
  pDebug->SetParent(this);
  for (int bar = 0; bar < kDebugBarCount; ++bar) {
    pInfo[bar] = new TPanel(this);
    pInfo[bar]->SetName(Format("pInfo%d", bar + 1));
    pInfo[bar]->Alignment = TTextAlignment::Left;
    pInfo[bar]->SetText(kLabels[bar]);
    pInfo[bar]->Font().SetHeight(Scaled(kFontHeight));
    pInfo[bar]->SetHeight(Scaled(kDebugPanelHeight) / kDebugBarCount);
    pInfo[bar]->SetAlign(TAlign::Top);
    pInfo[bar]->SetParent(pDebug);
  }
}

void TfZrCapt::MakePopupMenu() {
  mPop = new TPopupMenu(this);
  mPop->SetName("mPop");
  mPop->OnPopup = [this](TObject*) { mPopPopup(); };
  mPop_SaveToFile = mPop->Add("Save to File", [this](TObject*) { SaveToFile(); });
  mPop_ReadFile = mPop->Add("Read File", [this](TObject*) { ReadFile(); });
  mPop_Reset = mPop->Add("Reset", [this](TObject*) { ResetImage(); });
  mPop_RemoveRect = mPop->Add("Remove cleared area", [this](TObject*) { Image->RemoveRect(); });
  mPop_PrintPortrait = mPop->Add("Print Portrait", [this](TObject*) { Image->PrintImage(false); });
  mPop_PrintLandscape = mPop->Add("Print Landscape", [this](TObject*) { Image->PrintImage(true); });
  mPop_ZoomIn = mPop->Add("Zoom In    (Gray +)",
                          [this](TObject*) { Image->ZoomTo(Image->Percent() + kZoomStep); });
  mPop_ZoomOut = mPop->Add("Zoom Out (Gray -)", [this](TObject*) {
    if (Image->Percent() > kMinZoomPercent) Image->ZoomTo(Image->Percent() - kZoomStep);
  });
  mPop_ZoomFast = mPop->Add("Zoom Fast", [this](TObject*) { mPop_ZoomFast->SetChecked(true); });
  mPop_ZoomPrecise =
      mPop->Add("Zoom Precise", [this](TObject*) { mPop_ZoomPrecise->SetChecked(true); });
  for (TMenuItem* item : {mPop_ZoomFast, mPop_ZoomPrecise}) {
    item->RadioItem = true;
    item->GroupIndex = kZoomGroup;
  }
  mPop_ZoomFast->SetChecked(true);
  mPop_Mag = mPop->Add("Magnifier", [this](TObject*) { mPop_MagClick(); });
  mPop->Add("-")->Break = true;  // the help starts a second column
  static constexpr const char* kHelp[] = {"Left:      <-, ->", "Right:   Sh <-, ->",
                                          "Top:     Up/Dn", "Bot:      Sh Up/Dn",
                                          "Move:   Crtl+Arrow"};
  for (int item = 0; item < 5; ++item) mPop_Help[item] = mPop->Add(kHelp[item]);
  mPop->Add("-");
  mPop_AutoSaveToClipboard = mPop->Add("AutoSave to ClipBoard", [this](TObject*) {
    mPop_AutoSaveToClipboard->SetChecked(!mPop_AutoSaveToClipboard->Checked());
    PutRegBoolean(kCaptureKey, kAutoSaveValue, mPop_AutoSaveToClipboard->Checked());
    if (!mPop_AutoSaveToClipboard->Checked()) Image->KeepClipboard();
  });
  mPop_DrawBorder = mPop->Add("Draw Border", [this](TObject*) {
    mPop_DrawBorder->SetChecked(!mPop_DrawBorder->Checked());
    PutRegBoolean(kCaptureKey, kDrawBorderValue, mPop_DrawBorder->Checked());
  });
  mPop->Add("-");
  mPop_Shutdown = mPop->Add("&Shutdown", [this](TObject*) {
    ShuttingDown = true;
    Close();
  });
}

void TfZrCapt::MakeMagMenu() {
  mMag = new TPopupMenu(this);
  mMag->SetName("mMag");
  TMenuItem* crosshairs = mMag->Add("Crosshairs");
  crosshairs->SetChecked(true);
  crosshairs->OnClick = [this, crosshairs](TObject*) {
    crosshairs->SetChecked(!crosshairs->Checked());
    Crosshairs = crosshairs->Checked();
  };
  for (const int factor : kMagFactors) {
    TMenuItem* item = mMag->Add(Format("x%d", factor));
    item->RadioItem = true;
    item->GroupIndex = kMagGroup;
    item->Tag = factor;
    item->SetChecked(factor == kStartMagZoom);
    item->OnClick = [this, item](TObject*) {
      MagZoom = item->Tag;
      item->SetChecked(true);  // the mark follows the chosen magnification
    };
  }
}

void TfZrCapt::FormCreate() {
  if (!RegKeyExists(kCaptureKey)) {
    PutRegString(kCaptureKey, kCapturePathValue, "");
    PutRegBoolean(kCaptureKey, kAutoSaveValue, true);
    PutRegBoolean(kCaptureKey, kDrawBorderValue, true);
  }
  ReadPath = GetRegString(kCaptureKey, kReadPathValue, "");
  CapturePath = GetRegString(kCaptureKey, kCapturePathValue, "");
  mPop_AutoSaveToClipboard->SetChecked(GetRegBoolean(kCaptureKey, kAutoSaveValue, false));
  mPop_DrawBorder->SetChecked(GetRegBoolean(kCaptureKey, kDrawBorderValue, false));
  Crosshairs = true;
  MagZoom = kStartMagZoom;
  Image = new TZrImage(this);
  Image->SetName("Image");
  Image->PopupMenu = mPop;
  Image->SetBounds(0, 0, 0, 0);
  Image->SetParent(xScroll);
}

void TfZrCapt::Loaded() {
  if (!IsDesigning()) {
    // Another program may hold the key; then PAUSE simply does nothing here.
    HotKeyRegistered = RegisterHotKey(Handle(), kHotKeyId, 0, VK_PAUSE) != FALSE;
  }
  TForm::Loaded();
}

void TfZrCapt::FormDestroy() {
  if (HotKeyRegistered) UnregisterHotKey(Handle(), kHotKeyId);
  MagTimer_->SetEnabled(false);
}

void TfZrCapt::WndProc(TMessage& message) {
  TForm::WndProc(message);
  if (Mag && MayHaveRaised(message)) Mag->KeepAboveOwner();
  if (!Saving && message.Msg == WM_HOTKEY && message.WParam == static_cast<WPARAM>(kHotKeyId)) {
    CaptureForeground();
  }
}

void TfZrCapt::CaptureForeground() {
  std::optional<TDibBitmap> captured = CaptureForegroundWindow();
  if (!captured) return;  // nothing to copy: the picture and the edits stay
  PixelImage picture(captured->Width(), captured->Height());
  for (int y = 0; y < picture.Height(); ++y) {
    std::copy_n(captured->View().Row(y), picture.Width(), picture.View().Row(y));
  }
  captured.reset();
  if (WindowState() == TWindowState::Minimized) Application().Restore();
  Image->ShowNewPicture(std::move(picture));
  Application().BringToFront();
  UpdateCaption();
  Show();
}

void TfZrCapt::ResetImage() {
  Image->ResetImage();
  if (Image->Editor().HasRects()) UpdateCaption();  // the caption names the program till then
}

void TfZrCapt::UpdateCaption() {
  SetText(Format("Percent=%d Save=%s Read=%s Wid:Height=%3d:%3d", Image ? Image->Percent() : 100,
                 CapturePath.c_str(), ReadPath.c_str(), Image ? Image->Width() : 0,
                 Image ? Image->Height() : 0));
}

TZoomMethod TfZrCapt::ZoomMethod() const {
  if (mPop_ZoomFast->Checked()) return TZoomMethod::Fast;
  if (mPop_ZoomPrecise->Checked()) return TZoomMethod::Precise;
  return TZoomMethod::Unchosen;
}

void TfZrCapt::KeyDown(WORD& key, TShiftState shift) {
  TForm::KeyDown(key, shift);
  if (key == VK_ESCAPE) {
    if (shift.Has(TShiftState::Shift)) {
      ShuttingDown = true;
      Close();
    } else {
      ResetImage();
    }
    ReleaseCapture();
    ClipCursor(nullptr);
    RestoreCursor("ZrCapt.Form-KeyDown", false);
  } else if (Image) {
    Image->HandleKey(key, shift);
  }
  Application().ProcessMessages();
}

void TfZrCapt::mPopPopup() {
  const TRectEditor& editor = Image->Editor();
  const bool any = editor.HasRects();
  for (TMenuItem* item : {mPop_Reset, mPop_SaveToFile, mPop_PrintPortrait, mPop_PrintLandscape}) {
    item->SetEnabled(any);
  }
  mPop_RemoveRect->SetEnabled(editor.CurIdx() >= 2);
  for (TMenuItem* item : mPop_Help) item->SetEnabled(editor.CurIdx() > 0);
}

void TfZrCapt::FormClose(TCloseAction& action) {
  if (ShuttingDown) {
    action = TCloseAction::Free;
    return;
  }
  action = TCloseAction::None;
  TrayIcon->MinimizeMainForm();
}

void TfZrCapt::TrayIconClick() {
  if (WindowState() == TWindowState::Minimized) {
    Application().Restore();
  } else {
    Application().Minimize();
  }
}

void TfZrCapt::SaveToFile() {
  if (!Image->Editor().HasRects()) {
    ShowMessage(
        "ZrCapture: Nothing to save.\rClick a window, then press PAUSE to capture the "
        "screen image");
    return;
  }
  if (Saving) return;
  Saving = true;
  const ScopeExit done([this] { Saving = false; });
  Application().ProcessMessages();
  SetFocus();
  SaveDialog->InitialDir = CapturePath;
  if (!SaveDialog->FileName.empty()) SaveDialog->FileName = FileNameOnly(SaveDialog->FileName);
  const std::string extension = GetRegString(kCaptureKey, kLastSaveExtValue, kDefaultSaveExt);
  SaveDialog->DefaultExt = extension;
  SaveDialog->FilterIndex = extension == "JPG" ? kJpegFilter : kBmpFilter;
  if (!SaveDialog->Execute(Handle()) || SaveDialog->FileName.empty()) return;
  const std::string file_name = SaveDialog->FileName;
  if (const std::string folder = ExtractFileDir(file_name); folder != CapturePath) {
    CapturePath = folder;
    PutRegString(kCaptureKey, kCapturePathValue, CapturePath);
  }
  if (SaveDialog->ExtensionDifferent() && ImageFileType(file_name) != TImageFileType::Unknown) {
    PutRegString(kCaptureKey, kLastSaveExtValue, UpperFileExt(file_name));
  }
  Image->DrawAndSave(file_name);
  UpdateCaption();
}

void TfZrCapt::ReadFile() {
  ReadDialog->InitialDir = ReadPath;
  if (!ReadDialog->Execute(Handle()) || ReadDialog->FileName.empty()) return;
  const std::string file_name = ReadDialog->FileName;
  if (const std::string folder = ExtractFileDir(file_name); folder != ReadPath) {
    ReadPath = folder;
    PutRegString(kCaptureKey, kReadPathValue, ReadPath);
  }
  if (ImageFileType(file_name) == TImageFileType::Unknown) {
    ShowMessage("Capture.ReadFile: Unknown file extension in FileName=" + file_name);
    ResetImage();
    return;
  }
  Image->ShowNewPicture(ReadImageFile(file_name));  // a file that cannot be read changes nothing
  UpdateCaption();
}

void TfZrCapt::ShowPointer(int x, int y) {
  if (!Image) return;
  pInfo[0]->SetText(
      Format("X,Y %d,%d %s %d", x, y, SideName(Image->Editor().Side()), Image->Percent()));
}

void TfZrCapt::ShowDebugInfo() {
  if (!Image) return;
  const TRectEditor& editor = Image->Editor();
  const TSize picture = Image->Pictures().PictureSize();
  if (editor.HasRects()) {
    pInfo[1]->SetText(Format("Orig %s %d:%d", RectText(editor.MainRect()).c_str(), picture.Width,
                             picture.Height));
    pInfo[2]->SetText(Format("Curr %s %d:%d", RectText(editor.CurrentRect()).c_str(),
                             Image->Width(), Image->Height()));
  }
  pInfo[3]->SetText(Format("Imag %s %d:%d", RectToStr(Image->BoundsRect()).c_str(), Image->Width(),
                           Image->Height()));
  const SIZE range = xScroll->Range();
  pInfo[4]->SetText(Format("Horz %d/%ld Vert %d/%ld", xScroll->HorzPosition(), range.cx,
                           xScroll->VertPosition(), range.cy));
}

void TfZrCapt::mPop_MagClick() {
  mPop_Mag->SetChecked(!mPop_Mag->Checked());
  if (mPop_Mag->Checked() && !Mag) {
    Mag = new TZrMag(this);
    Mag->OnHostClose = [this] { ShowMag(false); };
  }
  ShowMag(mPop_Mag->Checked());
}

void TfZrCapt::ShowMag(bool on) {
  if (!Mag) {
    MagTimer_->SetEnabled(false);
    return;
  }
  MagTimer_->SetEnabled(false);
  mPop_Mag->SetChecked(on);
  Mag->ShowFloating(on);
  MagTimer_->SetEnabled(on);
}

void TfZrCapt::AppActivate() {
  ShowMag(Mag != nullptr);
}

void TfZrCapt::MagTimerTimer() {
  if (Mag) Mag->Refresh();
}
