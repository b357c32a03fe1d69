#include "exceptions/core/dialogs/source_position_mailslot.h"

#include <windows.h>

#include "platform/runtime/handles.h"

bool SendSourcePosition(const std::string& name,
                        const std::array<std::uint8_t, kSourcePositionSize>& record) {
  UniqueHandle slot(CreateFileA(("\\\\.\\mailslot\\" + name).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
  if (!slot) return false;
  DWORD written = 0;
  return WriteFile(slot.get(), record.data(), record.size(), &written, nullptr) &&
         written == record.size();
}
