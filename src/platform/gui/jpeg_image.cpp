#include "platform/gui/jpeg_image.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <algorithm>
#include <vector>

namespace {

constexpr int kRgbComponents = 3;
constexpr int kCmykComponents = 4;
constexpr unsigned kFullInk = 255;
constexpr long kWorkingMemory = 256L * 1024 * 1024;

/// libjpeg cannot unwind C++ frames, so its failures jump back to the step that called it, which
/// has no object to destroy; the owner of the libjpeg state then throws.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOut(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->escape, 1);
}

void OnMessage(j_common_ptr info, int level) {
  // A file cut short decodes with grey at the end, and only a warning: we take it as a failure.
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) JumpOut(info);
}

void Quiet(j_common_ptr) {}

void Prepare(ErrorManager& errors) {
  jpeg_std_error(&errors.base);
  errors.base.error_exit = JumpOut;
  errors.base.emit_message = OnMessage;
  errors.base.output_message = Quiet;
  errors.message[0] = '\0';
}

[[noreturn]] void Fail(const char* what, const ErrorManager& errors) {
  throw EInvalidImage(std::string(what) + ": " + errors.message);
}

class Decoder {
 public:
  explicit Decoder(std::string_view file) {
    Prepare(errors_);
    info_.err = &errors_.base;
    jpeg_create_decompress(&info_);
    info_.mem->max_memory_to_use = kWorkingMemory;
    jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(file.data()),
                 static_cast<unsigned long>(file.size()));
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() { jpeg_destroy_decompress(&info_); }

  PixelImage Decode() {
    if (!ReadHeader()) Fail("Not a readable JPEG file", errors_);
    CheckImageSize(info_.image_width, info_.image_height);
    PixelImage picture(static_cast<int>(info_.image_width), static_cast<int>(info_.image_height));
    std::vector<JSAMPLE> row(static_cast<size_t>(info_.image_width) * kCmykComponents);
    if (!ReadPixels(picture.View(), row.data())) Fail("Cannot decode the JPEG file", errors_);
    return picture;
  }

 private:
  bool ReadHeader() {
    if (setjmp(errors_.escape)) return false;
    jpeg_read_header(&info_, TRUE);
    ink_ = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
    info_.out_color_space = ink_ ? JCS_CMYK : JCS_RGB;
    return true;
  }

  /// Ink to light, without a colour profile, as common viewers show it. Files with the marker of
  /// the best-known writer of CMYK files store each ink inverted: 255 is none.
  Rgb FromInk(const JSAMPLE* cmyk) const {
    auto light = [this, black = cmyk[3]](unsigned ink) {
      const unsigned k = black;
      return info_.saw_Adobe_marker ? (ink * k + kFullInk / 2) / kFullInk
                                    : ((kFullInk - ink) * (kFullInk - k) + kFullInk / 2) / kFullInk;
    };
    return MakeRgb(light(cmyk[0]), light(cmyk[1]), light(cmyk[2]));
  }

  bool ReadPixels(PixelView picture, JSAMPLE* row) {
    if (setjmp(errors_.escape)) return false;
    jpeg_start_decompress(&info_);
    while (info_.output_scanline < info_.output_height) {
      Rgb* out = picture.Row(static_cast<int>(info_.output_scanline));
      JSAMPROW rows[] = {row};
      jpeg_read_scanlines(&info_, rows, 1);
      if (ink_) {
        for (int x = 0; x < picture.width; ++x) out[x] = FromInk(row + x * kCmykComponents);
        continue;
      }
      for (int x = 0; x < picture.width; ++x) {
        const JSAMPLE* rgb = row + x * kRgbComponents;
        out[x] = MakeRgb(rgb[0], rgb[1], rgb[2]);
      }
    }
    jpeg_finish_decompress(&info_);
    return true;
  }

  ErrorManager errors_;
  jpeg_decompress_struct info_{};
  bool ink_ = false;  // four inks, CMYK or YCCK, in place of light
};

class Encoder {
 public:
  Encoder() {
    Prepare(errors_);
    info_.err = &errors_.base;
    jpeg_create_compress(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
  ~Encoder() {
    jpeg_destroy_compress(&info_);
    std::free(output_);
  }

  std::string Encode(const PixelView& picture, int quality) {
    std::vector<JSAMPLE> row(static_cast<size_t>(picture.width) * kRgbComponents);
    if (!WritePixels(picture, quality, row.data())) Fail("Cannot encode the JPEG file", errors_);
    return {reinterpret_cast<const char*>(output_), size_};
  }

 private:
  bool WritePixels(const PixelView& picture, int quality, JSAMPLE* row) {
    if (setjmp(errors_.escape)) return false;
    jpeg_mem_dest(&info_, &output_, &size_);
    info_.image_width = static_cast<JDIMENSION>(picture.width);
    info_.image_height = static_cast<JDIMENSION>(picture.height);
    info_.input_components = kRgbComponents;
    info_.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info_);
    jpeg_set_quality(&info_, quality, TRUE);
    jpeg_start_compress(&info_, TRUE);
    while (info_.next_scanline < info_.image_height) {
      const Rgb* in = picture.Row(static_cast<int>(info_.next_scanline));
      for (int x = 0; x < picture.width; ++x) {
        row[x * kRgbComponents] = static_cast<JSAMPLE>(RedOf(in[x]));
        row[x * kRgbComponents + 1] = static_cast<JSAMPLE>(GreenOf(in[x]));
        row[x * kRgbComponents + 2] = static_cast<JSAMPLE>(BlueOf(in[x]));
      }
      JSAMPROW rows[] = {row};
      jpeg_write_scanlines(&info_, rows, 1);
    }
    jpeg_finish_compress(&info_);
    return true;
  }

  ErrorManager errors_;
  jpeg_compress_struct info_{};
  unsigned char* output_ = nullptr;
  unsigned long size_ = 0;
};

}  // namespace

void TJPEGImage::LoadFromBytes(std::string_view file) {
  if (file.empty()) throw EInvalidImage("Not a readable JPEG file: it is empty");
  picture_ = Decoder(file).Decode();
}

std::string TJPEGImage::SaveToBytes() const {
  if (picture_.Empty()) throw EInvalidImage("Cannot encode the JPEG file: the picture is empty");
  return Encoder().Encode(picture_.View(), CompressionQuality);
}

void TJPEGImage::Assign(const PixelView& picture) {
  PixelImage copy(picture.width, picture.height);
  const PixelView target = copy.View();
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.Row(y), picture.width, target.Row(y));
  }
  picture_ = std::move(copy);
}
