#include "capture/zr_image.h"

#include <algorithm>

#include "capture/capture_checks.h"
#include "capture/clipboard_copy.h"
#include "capture/image_files.h"
#include "capture/print_output.h"
#include "capture/zoom_geometry.h"
#include "capture/zr_capt.h"
#include "platform/gui/application.h"
#include "platform/gui/dib_header.h"
#include "platform/gui/screen_cursor.h"
#include "platform/gui/show_message.h"
#include "platform/runtime/gdi_handles.h"
#include "platform/runtime/scope_exit.h"
#include "shared/zr_util.h"

namespace {

TCursor ScreenCursorOf(TEditCursor cursor) {
  switch (cursor) {
    case TEditCursor::SizeWE:
      return TCursor::SizeWE;
    case TEditCursor::SizeNS:
      return TCursor::SizeNS;
    case TEditCursor::HSplit:
      return TCursor::HSplit;
    case TEditCursor::VSplit:
      return TCursor::VSplit;
    case TEditCursor::Default:
      break;
  }
  return TCursor::Default;
}

TKeyModifiers ModifiersOf(TShiftState shift) {
  return {shift.Has(TShiftState::Shift), shift.Has(TShiftState::Ctrl), shift.Has(TShiftState::Alt)};
}

}  // namespace

TZrImage::TZrImage(TfZrCapt* owner)
    : TImage(owner), form_(*owner), clipboard_([this] { return ClipboardBitmap(); }) {
  Assert(owner != nullptr, kAssertionFailure, kCaptureSource);
  AutoSize = false;
}

void TZrImage::ShowPictures() {
  const TSize size = pictures_.ViewSize();
  if (size.Width != Width() || size.Height != Height()) {
    SetBounds(Left(), Top(), size.Width, size.Height);
  }
  Invalidate();
}

UniqueGlobal TZrImage::ClipboardBitmap() const {
  return PackedDib(pictures_.OutputSize(),
                   [this](const TPicturePart& band) { pictures_.PaintOutput(band); });
}

void TZrImage::Paint(HDC dc, const RECT& part) {
  const TSize size = pictures_.ViewSize();
  const TZrRect shown = TZrRect(part.left, part.top, part.right, part.bottom)
                            .Intersect({0, 0, size.Width, size.Height});
  if (shown.IsEmpty()) return;
  const int width = shown.Right - shown.Left;
  const int height = shown.Bottom - shown.Top;
  painted_.resize(static_cast<size_t>(width) * height);
  pictures_.PaintView({{painted_.data(), width, height, width}, {shown.Left, shown.Top}, size});
  const BITMAPINFO info = TopDownDibHeader(width, height);
  SetDIBitsToDevice(dc, shown.Left, shown.Top, width, height, 0, 0, 0, height, painted_.data(),
                    &info, DIB_RGB_COLORS);
}

void TZrImage::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      message.Result = 1;  // the picture covers it
      return;
    case WM_PAINT: {
      const PaintDc dc(Handle());
      Paint(dc.get(), dc.Area());
      return;
    }
    default:
      TImage::WndProc(message);
  }
}

void TZrImage::ShowNewPicture(PixelImage picture) {
  pictures_.SetPicture(std::move(picture));
  ResetImage();
}

void TZrImage::ResetImage() {
  if (const TSize size = pictures_.PictureSize(); size.Width == 0 || size.Height == 0) return;
  form_.ScrollBox().ScrollTo(0, 0);
  pictures_.Reset();
  ShowPictures();
  form_.ScrollBox().UpdateScrollBars();
  DrawAndSave("");
}

void TZrImage::DrawAndSave(const std::string& file_name) {
  if (!pictures_.HasPicture()) return;
  const ScopeExit refresh([this] { form_.ShowDebugInfo(); });
  pictures_.Compose(form_.DrawBorder());
  ShowPictures();  // painted when the window next asks, and only what it shows
  const TSize output = pictures_.OutputSize();
  if (output.Width == 0) {
    if (!file_name.empty())
      ShowMessage("ZrCapture: Nothing to save: the trimmed picture is empty.");
    return;
  }
  if (form_.AutoSaveToClipboard()) {
    clipboard_.Offer();
  } else if (!file_name.empty()) {
    clipboard_.PutNow();
  }
  if (!file_name.empty()) Save(file_name);
}

void TZrImage::Save(const std::string& file_name) {
  if (!SaveImageFile(file_name, pictures_.Output().View())) {
    ShowMessage("Capture: Unknown file type. FileName=" + file_name);
  }
}

void TZrImage::ZoomTo(int percent) {
  if (!pictures_.HasPicture() || percent < kMinZoomPercent) return;
  SetScreenCursor(TCursor::HourGlass);
  const ScopeExit restore([this] {
    form_.UpdateCaption();
    SetScreenCursor(TCursor::Default);
  });
  const std::optional<TZoomOutcome> outcome = pictures_.ZoomTo(percent, form_.ZoomMethod());
  if (!outcome) return;
  if (!outcome->done) {
    SetScreenCursor(TCursor::Default);
    ShowMessage("ZrImage.ZoomTo: " + outcome->error);
    if (Percent() != outcome->old_percent) {  // back at 100 %: the zoomed copy made room
      ShowPictures();
      DrawAndSave("");
    }
    return;
  }
  if (form_.ZoomMethod() == TZoomMethod::Unchosen) {
    ShowMessage("ZrImage.ZoomTo: Neither Zoom_Fast nor Zoom_Precise is checked");
  }
  ShowPictures();
  TScrollBox& scroll = form_.ScrollBox();
  if (percent >= 100 || outcome->old_percent > 100) {
    // Keeps the trim rectangle's corner where it was on the screen.
    scroll.ScrollTo(
        scroll.HorzPosition() + outcome->new_trim_corner.X - outcome->old_trim_corner.X,
        scroll.VertPosition() + outcome->new_trim_corner.Y - outcome->old_trim_corner.Y);
  } else {
    scroll.ScrollTo(0, 0);
  }
  DrawAndSave("");
}

void TZrImage::RemoveRect() {
  if (pictures_.Editor().RemoveRect()) DrawAndSave("");
}

void TZrImage::HandleKey(WORD key, TShiftState shift) {
  if (!pictures_.HasPicture()) return;
  switch (key) {
    case VK_ADD:
      ZoomTo(Percent() + kZoomStep);
      return;
    case VK_SUBTRACT:
      ZoomTo(Percent() - kZoomStep);
      return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      const TArrow arrow = key == VK_LEFT    ? TArrow::Left
                           : key == VK_RIGHT ? TArrow::Right
                           : key == VK_UP    ? TArrow::Up
                                             : TArrow::Down;
      if (pictures_.Editor().HandleArrow(arrow, ModifiersOf(shift))) DrawAndSave("");
      return;
    }
    default:
      return;
  }
}

void TZrImage::PrintImage(bool landscape) {
  if (!pictures_.HasPicture()) return;
  const PixelImage output = pictures_.PlainOutput();
  if (output.Empty()) {
    ShowMessage("ZrCapture: Nothing to print: the trimmed picture is empty.");
    return;
  }
  try {
    PrintPicture(output.View(), landscape, form_.DrawBorder());
  } catch (const Exception& error) {
    // Only told: the picture and its edits are all still here, and the user may save them.
    ShowMessage(std::string("ZrCapt.PrintImage: ") + error.what());
  }
}

void TZrImage::ConfineCursor() {
  // The visible part of the view, one pixel in from its edges.
  TWinControl* parent = Parent();
  if (!parent) return;
  RECT visible{IMax(0, Left()), IMax(0, Top()), IMin(parent->ClientWidth(), Left() + Width()),
               IMin(parent->ClientHeight(), Top() + Height())};
  InflateRect(&visible, -1, -1);
  const RECT on_screen = ClientRectToScreen(visible, parent);
  ClipCursor(&on_screen);
}

void TZrImage::MovePointer(TPoint point) {
  POINT screen{point.X, point.Y};
  ClientToScreen(Handle(), &screen);
  SetCursorPos(screen.x, screen.y);
}

void TZrImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TImage::MouseDown(button, shift, x, y);
  if (button != TMouseButton::Left || !pictures_.HasPicture()) return;
  ConfineCursor();
  const TPress press = pictures_.Editor().Press({x, y});
  switch (press.kind) {
    case TPress::Kind::SideGrabbed:
      MovePointer(press.pointer);
      SetScreenCursor(ScreenCursorOf(press.cursor));
      break;
    case TPress::Kind::AreaSelected:
      DrawAndSave("");
      break;
    case TPress::Kind::BandStarted:
      pictures_.EraseGuides();
      pictures_.XorBand(pictures_.Editor().BandStart(), pictures_.Editor().BandEnd());
      Invalidate();
      break;
    case TPress::Kind::Nothing:
      break;
  }
  form_.ShowDebugInfo();
}

void TZrImage::MouseMove(TShiftState shift, int x, int y) {
  form_.ShowPointer(x, y);
  TImage::MouseMove(shift, x, y);
  if (!pictures_.HasPicture()) return;
  TRectEditor& editor = pictures_.Editor();
  if (shift.Has(TShiftState::Left)) {
    if (editor.Banding()) {
      pictures_.XorBand(editor.BandStart(), editor.BandEnd());
      editor.Drag({x, y});
      pictures_.XorBand(editor.BandStart(), editor.BandEnd());
      Invalidate();
    } else if (editor.Side() == TSide::None) {
      RestoreCursor("ZrCapt.Image.MouseMove", false);
    } else {
      pictures_.XorGuide(editor.GuidePt());
      if (const std::optional<TPoint> held = editor.Drag({x, y})) MovePointer(*held);
      pictures_.XorGuide(editor.GuidePt());
      Invalidate();
    }
  } else {
    Cursor = ScreenCursorOf(editor.HoverCursor({x, y}));
  }
  form_.ShowDebugInfo();
}

void TZrImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  ClipCursor(nullptr);
  SetScreenCursor(TCursor::Default);
  TImage::MouseUp(button, shift, x, y);
  if (button != TMouseButton::Left || !pictures_.HasPicture()) return;
  TRectEditor& editor = pictures_.Editor();
  if (editor.Banding()) pictures_.XorBand(editor.BandStart(), editor.BandEnd());
  switch (editor.Release({x, y})) {
    case TRelease::Click:
      pictures_.DrawGuides(editor.MainRect());
      Invalidate();
      form_.ShowDebugInfo();
      break;
    case TRelease::Changed:
      DrawAndSave("");
      break;
    case TRelease::Nothing:
      form_.ShowDebugInfo();
      break;
  }
}
