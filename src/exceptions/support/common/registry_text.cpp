#include "exceptions/support/common/registry_text.h"

#include "platform/runtime/registry.h"

std::string ReadRegistryText(HKEY root, const std::string& key, const std::string& name) {
  try {
    TRegistry registry(root);
    return registry.OpenKeyReadOnly(key) ? registry.ReadString(name) : std::string();
  } catch (const ERegistryException&) {
    return {};
  }
}
