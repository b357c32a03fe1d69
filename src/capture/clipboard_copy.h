#pragma once
#include <windows.h>

#include <functional>

#include "capture/picture_part.h"
#include "platform/gui/utility_window.h"
#include "platform/runtime/function_ref.h"
#include "platform/runtime/handles.h"

/// A device-independent bitmap of that size as the clipboard holds it, 24 bits a pixel, its rows
/// painted a band at a time. Empty when there is no memory for it.
UniqueGlobal PackedDib(TSize size, FunctionRef<void(const TPicturePart& band)> paint);

/// The clipboard's bitmap of a picture that keeps changing. The clipboard is promised the bitmap
/// and asks for it only when a program pastes, so that a change costs nothing; what is pasted is
/// the picture as it is then. A promise still open when the offer ends, or when the system asks
/// for all formats, is kept then.
class TClipboardOffer {
 public:
  /// The bitmap as it is now; empty when there is none.
  using Render = std::function<UniqueGlobal()>;

  explicit TClipboardOffer(Render render);
  TClipboardOffer(const TClipboardOffer&) = delete;
  TClipboardOffer& operator=(const TClipboardOffer&) = delete;
  ~TClipboardOffer();

  /// Promises the bitmap unless a promise stands. False, and nothing changed, while another
  /// window holds the clipboard open.
  bool Offer();
  /// Puts the bitmap on the clipboard as it is now: later changes do not reach it.
  bool PutNow();
  /// Keeps a standing promise now, so that later changes do not reach the clipboard.
  void KeepPromise();

 private:
  bool HandleMessage(TMessage& message);

  Render render_;
  bool promised_ = false;  // the clipboard holds our promise, not yet kept
  TUtilityWindow window_;
};
