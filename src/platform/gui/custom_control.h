#pragma once

#include <functional>

#include "platform/gui/control.h"

/// A control of its own window class that paints itself on its canvas: Paint, which by default
/// runs OnPaint, draws what WM_PAINT asks for. The canvas is valid only during Paint.
class TCustomControl : public TWinControl {
 public:
  using TWinControl::TWinControl;

  TCanvas& Canvas() { return canvas_; }
  std::function<void(TObject* sender)> OnPaint;

  void WndProc(TMessage& message) override;

 protected:
  virtual void Paint();

 private:
  TCanvas canvas_;
};
