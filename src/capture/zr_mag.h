#pragma once
// The magnifier: a small floating window that shows the screen round the pointer enlarged,
// with crosshairs, refreshed by the capture form's timer.
#include <windows.h>

#include <functional>
#include <optional>

#include "capture/dib_bitmap.h"
#include "platform/gui/form.h"
#include "platform/gui/image.h"
#include "platform/gui/panel.h"
#include "platform/gui/timer.h"

class TfZrCapt;

/// The floating window that carries the magnifier. It belongs to the capture form's window, so
/// that hiding it hands the activation back to that form and not to another program. The
/// magnifier's timer stands still while the user drags or sizes the window.
class TZrMagHost : public TForm {
 public:
  TZrMagHost(TForm* owner, TTimer& timer);
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(CreateParameters& parameters) override;

 private:
  TForm& owner_;
  TTimer& timer_;
};

class TZrMag : public TPanel {
 public:
  /// The owner must be the capture form.
  explicit TZrMag(TfZrCapt* owner);
  ~TZrMag() override;

  void ShowFloating(bool on);
  /// The form came to the front: the magnifier, when shown, goes back above it, where it belongs
  /// (not every system keeps an owned window above its owner).
  void KeepAboveOwner();
  /// One tick of the timer: copies from the screen when the pointer has moved.
  void Refresh();

  /// The user closed the floating window.
  std::function<void()> OnHostClose;

 protected:
  void Resize() override;

 private:
  void CopyScreen(POINT pointer, const RECT& host);
  void CopySnapshot(POINT pointer, const RECT& host);
  void DrawCrosshairs();
  /// Copies the whole screen with the magnifier out of the way, and keeps the copy.
  const TDibBitmap& TakeSnapshot(const RECT& host);

  TfZrCapt& form_;
  TZrMagHost* host_ = nullptr;
  TImage* picture_ = nullptr;
  TDibBitmap shown_;
  std::optional<TDibBitmap> screen_;  // a snapshot while the pointer is over the magnifier
  POINT last_pos_{-1, -1};
};
