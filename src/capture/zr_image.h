#pragma once
// The image view: shows the capture in the main form's scroll box and turns the mouse and keys
// into edits of its rectangles, zooms, compositions, saves and prints.
#include <windows.h>

#include <string>
#include <vector>

#include "capture/capture_pictures.h"
#include "capture/clipboard_copy.h"
#include "platform/gui/image.h"

class TfZrCapt;

class TZrImage : public TImage {
 public:
  /// The owner must be the capture form.
  explicit TZrImage(TfZrCapt* owner);

  TCapturePictures& Pictures() { return pictures_; }
  const TRectEditor& Editor() const { return pictures_.Editor(); }
  int Percent() const { return pictures_.Percent(); }

  /// A new capture or file, shown unzoomed with the whole image as the only rectangle.
  void ShowNewPicture(PixelImage picture);
  /// Back to the unzoomed picture at 100 %. Nothing before the first picture.
  void ResetImage();
  /// Composes the output and shows it; puts it on the clipboard when AutoSave is on or a file is
  /// named, and writes the file. Nothing before the first picture.
  void DrawAndSave(const std::string& file_name);
  /// AutoSave was switched off: what the clipboard was promised stays as it is now.
  void KeepClipboard() { clipboard_.KeepPromise(); }
  void ZoomTo(int percent);
  void RemoveRect();
  /// The arrow keys, Gray+ and Gray-.
  void HandleKey(WORD key, TShiftState shift);
  void PrintImage(bool landscape);

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void WndProc(TMessage& message) override;

 private:
  /// Composes and draws only the part that the window asks to be painted.
  void Paint(HDC dc, const RECT& part);
  UniqueGlobal ClipboardBitmap() const;
  void ShowPictures();
  void ConfineCursor();
  void MovePointer(TPoint point);
  void Save(const std::string& file_name);

  TfZrCapt& form_;
  TCapturePictures pictures_;
  std::vector<Rgb> painted_;   // the part of the view painted last, kept for its memory
  TClipboardOffer clipboard_;  // ends first: it may still need the pictures
};
