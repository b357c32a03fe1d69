#include "components/version_info.h"

#include <cstring>
#include <vector>

#include "platform/runtime/files.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kTranslationKey[] = "\\VarFileInfo\\Translation";
constexpr char kFixedInfoKey[] = "\\";

/// A value of the resource, or null when it is missing.
const void* Query(std::vector<char>& data, const std::string& key, UINT& size) {
  void* value = nullptr;
  size = 0;
  if (!VerQueryValueA(data.data(), key.c_str(), &value, &size)) return nullptr;
  return value;
}

}  // namespace

TZrVersionInfo::TZrVersionInfo(TComponent* owner) : TZrComponent(owner) {
  SetFileName("");
}

void TZrVersionInfo::SetFileName(const std::string& file_name) {
  if (!file_name.empty() && !FileExists(file_name)) throw EZrVersionInfoError(kErrorOpeningFile);
  const std::string name = file_name.empty() ? ModuleFileName() : file_name;
  if (name != file_name_) info_loaded_ = false;
  file_name_ = name;
}

void TZrVersionInfo::Loaded() {
  TZrComponent::Loaded();
  if (file_name_.empty()) SetFileName("");
}

std::string TZrVersionInfo::GetProductName() {
  LoadIfNeeded();
  return product_name_;
}

std::uint16_t TZrVersionInfo::GetFileVersionPart(int index) {
  LoadIfNeeded();
  switch (index) {
    case 0:
      return HIWORD(file_version_ms_);
    case 1:
      return LOWORD(file_version_ms_);
    case 2:
      return LOWORD(file_version_ls_);
    case 3:
      return HIWORD(file_version_ls_);
    default:
      return 0;
  }
}

void TZrVersionInfo::LoadIfNeeded() {
  if (!info_loaded_) LoadVersionInfo();
}

void TZrVersionInfo::LoadVersionInfo() {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file_name_.c_str(), &ignored);
  if (size == 0) {
    // A module without any resources answers "data not found", one without a version resource
    // "type not found"; neither holds version information.
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_RESOURCE_TYPE_NOT_FOUND ||
                         error == ERROR_RESOURCE_DATA_NOT_FOUND ||
                         error == ERROR_RESOURCE_NAME_NOT_FOUND;
    throw EZrVersionInfoError(missing ? kNoVersionInfo : kCannotReadVersionInfo);
  }
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(file_name_.c_str(), 0, size, data.data())) {
    throw EZrVersionInfoError(kCannotReadVersionInfo);
  }

  UINT length = 0;
  const void* translation = Query(data, kTranslationKey, length);
  if (!translation || length < sizeof translation_) {
    throw EZrVersionInfoError(kCannotReadVersionInfo);
  }
  std::memcpy(&translation_, translation, sizeof translation_);
  info_loaded_ = true;
  const std::string prefix = "\\StringFileInfo\\" + IntToHex(LOWORD(translation_), 4) +
                             IntToHex(HIWORD(translation_), 4) + "\\";

  const void* fixed = Query(data, kFixedInfoKey, length);
  if (!fixed || length < sizeof(VS_FIXEDFILEINFO)) {
    throw EZrVersionInfoError(kCannotReadVersionInfo);
  }
  VS_FIXEDFILEINFO info;
  std::memcpy(&info, fixed, sizeof info);
  file_version_ms_ = info.dwFileVersionMS;
  file_version_ls_ = info.dwFileVersionLS;

  const auto* product = static_cast<const char*>(Query(data, prefix + "ProductName", length));
  product_name_ = product && length > 0 ? std::string(product, strnlen(product, length)) : "";
}
