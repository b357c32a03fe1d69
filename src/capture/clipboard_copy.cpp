#include "capture/clipboard_copy.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kBandPixels = 1 << 18;  // a band of a few hundred kilobytes
constexpr int kBytesPerPixel = 3;

/// Holds the clipboard open for `owner`; false when another window has it.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

}  // namespace

UniqueGlobal PackedDib(TSize size, FunctionRef<void(const TPicturePart& band)> paint) {
  if (size.Width <= 0 || size.Height <= 0) return {};
  const size_t stride = (static_cast<size_t>(size.Width) * kBytesPerPixel + 3) / 4 * 4;
  const size_t total = sizeof(BITMAPINFOHEADER) + stride * size.Height;
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, total));
  if (!block) return {};
  auto* memory = static_cast<unsigned char*>(GlobalLock(block.get()));
  if (!memory) return {};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = size.Width;
  header.biHeight = size.Height;  // bottom-up
  header.biPlanes = 1;
  header.biBitCount = 8 * kBytesPerPixel;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(stride * size.Height);
  std::copy_n(reinterpret_cast<const unsigned char*>(&header), sizeof header, memory);
  unsigned char* const rows = memory + sizeof header;
  const int band_rows = std::clamp(kBandPixels / size.Width, 1, size.Height);
  std::vector<Rgb> band(static_cast<size_t>(band_rows) * size.Width);
  for (int top = 0; top < size.Height; top += band_rows) {
    const int height = std::min(band_rows, size.Height - top);
    const TPicturePart part{{band.data(), size.Width, height, size.Width}, {0, top}, size};
    paint(part);
    for (int y = 0; y < height; ++y) {
      const Rgb* in = part.pixels.Row(y);
      unsigned char* out = rows + (size.Height - 1 - (top + y)) * stride;
      for (int x = 0; x < size.Width; ++x) {
        *out++ = static_cast<unsigned char>(BlueOf(in[x]));
        *out++ = static_cast<unsigned char>(GreenOf(in[x]));
        *out++ = static_cast<unsigned char>(RedOf(in[x]));
      }
    }
  }
  GlobalUnlock(block.get());
  return block;
}

TClipboardOffer::TClipboardOffer(Render render)
    : render_(std::move(render)),
      window_([this](TMessage& message) { return HandleMessage(message); }) {}

TClipboardOffer::~TClipboardOffer() {
  KeepPromise();
}

bool TClipboardOffer::Offer() {
  if (promised_) return true;
  if (GetOpenClipboardWindow()) return false;
  const OpenedClipboard clipboard(window_.Handle());
  if (!clipboard) return false;
  EmptyClipboard();  // which tells the old owner, perhaps ourselves, that its data are gone
  SetClipboardData(CF_DIB, nullptr);  // to be made on WM_RENDERFORMAT
  promised_ = true;
  return true;
}

bool TClipboardOffer::PutNow() {
  if (GetOpenClipboardWindow()) return false;
  UniqueGlobal block = render_();
  const OpenedClipboard clipboard(window_.Handle());
  if (!block || !clipboard) return false;
  EmptyClipboard();
  if (SetClipboardData(CF_DIB, block.get())) block.release();  // the clipboard owns it now
  return true;
}

void TClipboardOffer::KeepPromise() {
  if (!promised_) return;
  const OpenedClipboard clipboard(window_.Handle());
  if (!clipboard || GetClipboardOwner() != window_.Handle()) return;
  if (UniqueGlobal block = render_(); block && SetClipboardData(CF_DIB, block.get())) {
    block.release();
  }
  promised_ = false;
}

bool TClipboardOffer::HandleMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_RENDERFORMAT:
      // The clipboard is open for the program that asks; the promise is kept, and the next
      // change makes a new one.
      if (message.WParam == CF_DIB) {
        if (UniqueGlobal block = render_(); block && SetClipboardData(CF_DIB, block.get())) {
          block.release();
        }
        promised_ = false;
      }
      message.Result = 0;
      return true;
    case WM_RENDERALLFORMATS:
      KeepPromise();
      message.Result = 0;
      return true;
    case WM_DESTROYCLIPBOARD:
      promised_ = false;
      message.Result = 0;
      return true;
    default:
      return false;
  }
}
