#include "exceptions/core/events/event_values.h"

namespace {

TStringList own_attached_files;
TStringList own_custom_fields[2];
EventValues MakeValues() {
  EventValues made;
  made.attached_files = &own_attached_files;
  made.custom_fields[0] = &own_custom_fields[0];
  made.custom_fields[1] = &own_custom_fields[1];
  return made;
}

EventValues values = MakeValues();
TOstrelExceptionRecord current_record{};

}  // namespace

EventValues& Events() {
  return values;
}

TOstrelExceptionRecord& CurrentRecord() {
  return current_record;
}

TStringList& OwnAttachedFiles() {
  return own_attached_files;
}

TStringList& OwnCustomFields(int index) {
  return own_custom_fields[index];
}
