#include "exceptions/core/symbols/modules_list.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "exceptions/core/symbols/address_lookup.h"
#include "exceptions/core/symbols/embedded_loader.h"
#include "exceptions/core/symbols/module_names.h"
#include "exceptions/core/symbols/module_stream.h"
#include "exceptions/support/common/file_probes.h"
#include "exceptions/support/common/short_path.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/module.h"
#include "platform/runtime/scope_exit.h"

namespace {

constexpr WORD kDosSignature = 0x5A4D;  // "MZ"
constexpr DWORD kPeSignature = 0x4550;  // "PE\0\0"
constexpr DWORD kProcessQueryAndRead = 0x410;
constexpr DWORD kModuleEntrySize = 548;

using EnumProcessModulesFunction = BOOL WINAPI(HANDLE, HMODULE*, DWORD, DWORD*);
using SnapshotFunction = HANDLE WINAPI(DWORD, DWORD);
using ModuleWalkFunction = BOOL WINAPI(HANDLE, MODULEENTRY32*);

/// The image's file header; false when its signatures cannot be read.
bool ReadFileHeader(HMODULE module, IMAGE_FILE_HEADER& header) {
  THModuleStream stream(module);
  WORD dos = 0;
  LONG offset = 0;
  DWORD pe = 0;
  if (!stream.ReadChecked(&dos, sizeof dos) || dos != kDosSignature) return false;
  stream.Seek(offsetof(IMAGE_DOS_HEADER, e_lfanew));
  if (!stream.ReadChecked(&offset, sizeof offset) || offset < 0) return false;
  stream.Seek(static_cast<size_t>(offset));
  return stream.ReadChecked(&pe, sizeof pe) && pe == kPeSignature &&
         stream.ReadChecked(&header, sizeof header);
}

bool HasRcData(HMODULE module, const char* name) {
  return FindResourceA(module, name, MAKEINTRESOURCEA(10)) != nullptr;  // RT_RCDATA
}

std::vector<HMODULE> ModulesByPsapi() {
  std::vector<HMODULE> modules;
  const UniqueLibrary psapi(LoadLibraryA("PSAPI.DLL"));
  auto* enumerate = FindExport<EnumProcessModulesFunction>(psapi.get(), "EnumProcessModules");
  if (!enumerate) return modules;
  const UniqueHandle process(OpenProcess(kProcessQueryAndRead, FALSE, GetCurrentProcessId()));
  DWORD needed = 0;
  if (!process || !enumerate(process.get(), nullptr, 0, &needed)) return modules;
  modules.resize(needed / sizeof(HMODULE));
  if (!enumerate(process.get(), modules.data(), needed, &needed)) modules.clear();
  modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
  return modules;
}

std::vector<HMODULE> ModulesByToolHelp() {
  std::vector<HMODULE> modules;
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  auto* snapshot = FindExport<SnapshotFunction>(kernel, "CreateToolhelp32Snapshot");
  auto* first = FindExport<ModuleWalkFunction>(kernel, "Module32First");
  auto* next = FindExport<ModuleWalkFunction>(kernel, "Module32Next");
  if (!snapshot || !first || !next) return modules;
  const UniqueHandle shot(snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId()));
  MODULEENTRY32 entry{};
  entry.dwSize = kModuleEntrySize;
  for (BOOL more = shot && first(shot.get(), &entry); more; more = next(shot.get(), &entry))
    modules.push_back(entry.hModule);
  return modules;
}

}  // namespace

std::string GetModuleFile(HMODULE module) {
  char name[MAX_PATH] = {};
  if (!GetModuleFileNameA(module, name, sizeof name)) return {};
  return ExpandShortPath(PlainModulePath(name));
}

bool IsLibraryModule(HMODULE module) {
  IMAGE_FILE_HEADER header{};
  if (!ReadFileHeader(module, header)) return IsLibrary();
  return header.Characteristics & IMAGE_FILE_DLL;
}

ModuleKind GetModuleKind(HMODULE module) {
  IMAGE_FILE_HEADER header{};
  if (!ReadFileHeader(module, header)) return ModuleKind::Unknown;
  if (!(header.Characteristics & IMAGE_FILE_DLL)) return ModuleKind::Program;
  const UniqueLibrary data(
      LoadLibraryExA(GetModuleFile(module).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (data && HasRcData(data.get(), "PACKAGEINFO") && HasRcData(data.get(), "PACKAGEOPTIONS"))
    return ModuleKind::Package;
  return ModuleKind::Library;
}

std::string GetModuleFolder(const TOstrelModuleInfo& record) {
  return ModuleFolder(record.file_name);
}

void GetVersionTexts(const std::string& file, std::string& description, std::string& version) {
  description.clear();
  version.clear();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  if (size == 0) return;
  std::string block(size, '\0');
  if (!GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return;
  void* value = nullptr;
  UINT length = 0;
  if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
    WORD language[2];
    std::memcpy(language, value, sizeof language);
    char query[64];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04X%04X\\FileDescription", language[0],
                  language[1]);
    if (VerQueryValueA(block.data(), query, &value, &length) && length > 1) {
      const char* text = static_cast<const char*>(value);
      description.assign(text, strnlen(text, length));
      if (description.size() <= 1) description.clear();
    }
  }
  if (VerQueryValueA(block.data(), "\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    char text[48];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS),
                  LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                  LOWORD(fixed->dwFileVersionLS));
    if (std::strcmp(text, "0.0.0.0") != 0) version = text;
  }
}

std::uint32_t GetFileSizeLow(const std::string& file) {
  WIN32_FIND_DATAA found{};
  const UniqueFind search(FindFirstFileA(file.c_str(), &found));
  return search ? found.nFileSizeLow : 0;
}

bool TOstrelModulesList::LoadModuleRecord(HMODULE module) {
  auto record = std::make_shared<TOstrelModuleInfo>();
  record->handle = module;
  record->file_name = GetModuleFile(module);
  if (record->file_name.empty()) return false;
  // One search gives the file's time and its size, as GetFileModifiedTime and GetFileSizeLow
  // would; a module list is made of dozens of records.
  WIN32_FIND_DATAA found{};
  if (const UniqueFind search(FindFirstFileA(record->file_name.c_str(), &found)); search) {
    record->file_time = FoundFileModifiedTime(found);
    record->size = found.nFileSizeLow;
  }
  GetVersionTexts(record->file_name, record->description, record->version);
  if (!SkipDebugData) {
    if (module != GetModuleHandleA(nullptr)) LoadExportedFunctions(module, record->functions);
    record->kind = GetModuleKind(module);
  }
  record->options = std::make_unique<TOstrelModuleOptions>(record->file_name, true);
  // A module without data, or with damaged data, keeps the defaults.
  LoadModuleData(*record, !SkipDebugData);
  records_.push_back(std::move(record));
  return true;
}

ModuleRecord TOstrelModulesList::FindModuleRecord(HMODULE module) {
  if (!module) return nullptr;
  for (size_t i = 0; i < records_.size(); ++i) {
    if (records_[i]->handle != module) continue;
    if (records_[i]->kind != ModuleKind::Unknown || SkipDebugData) return records_[i];
    Delete(i);  // made during an enumeration, without its debug information
    break;
  }
  if (!LoadModuleRecord(module)) return nullptr;
  return records_.back();
}

ModuleRecord TOstrelModulesList::ModuleRecordOfAddress(const void* address) {
  return FindModuleRecord(ModuleOfAddress(address));
}

void TOstrelModulesList::Delete(size_t index) {
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TOstrelModulesList::EnumLoadedModules() {
  std::erase_if(records_,
                [](const ModuleRecord& record) { return !IsModuleLoaded(record->handle); });
  SkipDebugData = true;
  const ScopeExit clear([] { SkipDebugData = false; });
  const bool nt = WindowsVersion().dwPlatformId == VER_PLATFORM_WIN32_NT;
  for (HMODULE module : nt ? ModulesByPsapi() : ModulesByToolHelp()) FindModuleRecord(module);
  std::sort(records_.begin(), records_.end(),
            [](const auto& a, const auto& b) { return a->handle < b->handle; });
}

void TOstrelModulesList::DropChangedModules() {
  std::erase_if(records_, [](const ModuleRecord& record) {
    return GetFileModifiedTime(record->file_name) != record->file_time;
  });
}

TOstrelModulesList& ModulesList() {
  static TOstrelModulesList list;
  return list;
}
