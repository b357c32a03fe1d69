#include "capture/image_files.h"

#include "platform/gui/bmp_file.h"
#include "platform/gui/jpeg_image.h"
#include "platform/runtime/files.h"
#include "shared/zr_text.h"

TImageFileType ImageFileType(const std::string& file_name) {
  const std::string extension = UpperFileExt(file_name);
  if (extension == "BMP") return TImageFileType::Bmp;
  if (extension == "JPG" || extension == "JPEG") return TImageFileType::Jpeg;
  return TImageFileType::Unknown;
}

bool SaveImageFile(const std::string& file_name, const PixelView& picture) {
  switch (ImageFileType(file_name)) {
    case TImageFileType::Bmp:
      ReplaceFileBytes(file_name, WriteBmp(picture));
      return true;
    case TImageFileType::Jpeg: {
      TJPEGImage jpeg;
      jpeg.Assign(picture);
      ReplaceFileBytes(file_name, jpeg.SaveToBytes());
      return true;
    }
    case TImageFileType::Unknown:
      break;
  }
  return false;
}

namespace {

PixelImage Decode(const std::string& file_name) {
  switch (ImageFileType(file_name)) {
    case TImageFileType::Bmp:
      return ReadBmp(ReadFileBytes(file_name));
    case TImageFileType::Jpeg: {
      TJPEGImage jpeg;
      jpeg.LoadFromBytes(ReadFileBytes(file_name));
      return jpeg.Bitmap();
    }
    case TImageFileType::Unknown:
      break;
  }
  throw EInvalidImage("Unknown file extension in FileName=" + file_name);
}

}  // namespace

PixelImage ReadImageFile(const std::string& file_name) {
  try {
    return Decode(file_name);
  } catch (const EInvalidImage& error) {
    throw EInvalidImage("Cannot read \"" + file_name + "\". " + error.what());
  }
}
