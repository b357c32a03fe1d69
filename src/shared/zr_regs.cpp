#include "shared/zr_regs.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/registry.h"
#include "shared/zr_util.h"

namespace {

std::string WithoutTrailingBackslash(const std::string& key) {
  return key.ends_with('\\') ? key.substr(0, key.size() - 1) : key;
}

/// The value from the key or the fall-back key, or the default. A failure is shown, and gives
/// the default.
template <typename Value, typename ReadValue>
Value Read(const char* routine, const std::string& key, const std::string& name,
           Value default_value, ReadValue read_value) {
  try {
    TRegistry registry;
    for (const std::string& path : {WithoutTrailingBackslash(key), std::string(kFallbackKey)}) {
      if (registry.OpenKeyReadOnly(path) && registry.ValueExists(name)) {
        return read_value(registry, name);
      }
    }
  } catch (const Exception& failure) {
    ErrorBox(std::string("ZrRegs.") + routine + ": BYPASS Err=" + failure.Message());
  }
  return default_value;
}

template <typename WriteValue>
void Write(const char* routine, const std::string& key, const std::string& name,
           WriteValue write_value) {
  try {
    TRegistry registry;
    if (registry.CreateKey(WithoutTrailingBackslash(key))) write_value(registry, name);
  } catch (const Exception& failure) {
    ErrorBox(std::string("ZrRegs.") + routine + ": BYPASS Err=" + failure.Message());
  }
}

}  // namespace

bool GetRegBoolean(const std::string& key, const std::string& name, bool default_value) {
  return Read("GetRegBoolean", key, name, default_value,
              [](TRegistry& registry, const std::string& value_name) {
                return registry.ReadInteger(value_name) != 0;
              });
}

std::string GetRegString(const std::string& key, const std::string& name,
                         const std::string& default_value) {
  return Read("GetRegString", key, name, default_value,
              [](TRegistry& registry, const std::string& value_name) {
                return registry.ReadString(value_name);
              });
}

int GetRegInteger(const std::string& key, const std::string& name, int default_value) {
  return Read("GetRegInteger", key, name, default_value,
              [](TRegistry& registry, const std::string& value_name) {
                return registry.ReadInteger(value_name);
              });
}

void PutRegBoolean(const std::string& key, const std::string& name, bool value) {
  Write("PutRegBoolean", key, name, [value](TRegistry& registry, const std::string& value_name) {
    registry.WriteInteger(value_name, value ? 1 : 0);
  });
}

void PutRegString(const std::string& key, const std::string& name, const std::string& value) {
  Write("PutRegString", key, name, [&value](TRegistry& registry, const std::string& value_name) {
    registry.WriteString(value_name, value);
  });
}

void PutRegInteger(const std::string& key, const std::string& name, int value) {
  Write("PutRegInteger", key, name, [value](TRegistry& registry, const std::string& value_name) {
    registry.WriteInteger(value_name, value);
  });
}

bool RegKeyExists(const std::string& key, const std::string& sub_key) {
  std::string path = key;
  if (!sub_key.empty()) {
    if (!path.ends_with('\\')) path += '\\';
    path += sub_key;
  }
  return TRegistry().KeyExists(path);
}
