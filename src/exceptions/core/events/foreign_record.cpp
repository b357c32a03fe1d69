#include "exceptions/core/events/foreign_record.h"

#include "exceptions/core/events/event_values.h"
#include "exceptions/core/util/class_tests.h"
#include "exceptions/support/common/readable_memory.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/module.h"

namespace {

TOstrelExceptionRecord backup{};
void* translated = nullptr;  // made by Enter, freed by Leave
bool translated_created = false;

bool Readable(const void* address, size_t size) {
  return IsReadableRange(address, size);
}

bool IsException(const void* object) {
  return ObjectInheritsFromName(object, "Exception", Readable);
}

/// Another module's Exception: its layout and virtual operations are those of ours.
Exception* AsException(void* object) {
  return static_cast<Exception*>(object);
}

}  // namespace

void* TranslateForeignObject(void* object, bool& created) {
  created = false;
  const std::type_info* const type = ClassOfObject(object, Readable);
  if (type && ModuleOfAddress(type) == OwnModule()) return object;

  void* result = object;
  if (translated && IsValidObject(translated, Readable)) {
    result = translated;
  } else if (type && InheritsFromName(type, "EExternal", Readable)) {
    result = CreateFaultException(static_cast<EExternal*>(AsException(object))->ExceptionRecord())
                 .release();
    translated = result;
    created = true;
  }
  if (result != object && IsException(result) && IsException(object)) {
    AsException(result)->SetMessage(AsException(object)->what());
  }
  return result;
}

void EnterForeignRecord(const TOstrelExceptionRecord& record) {
  backup = CurrentRecord();
  CurrentRecord() = record;
  CurrentRecord().ExceptionObject =
      TranslateForeignObject(record.ExceptionObject, translated_created);
}

void LeaveForeignRecord(const TOstrelExceptionRecord& record) {
  void* const current = CurrentRecord().ExceptionObject;
  if (current != record.ExceptionObject && IsException(current) &&
      IsException(record.ExceptionObject)) {
    AsException(record.ExceptionObject)->SetMessage(AsException(current)->what());
  }
  if (translated_created) delete static_cast<EExternal*>(translated);
  translated = nullptr;
  translated_created = false;
  CurrentRecord() = backup;
}
