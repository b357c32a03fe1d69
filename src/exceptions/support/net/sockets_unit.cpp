#include "exceptions/support/net/sockets_unit.h"

#include <winsock.h>
#include <windows.h>

#include "exceptions/support/common/unit_steps.h"

namespace {

constexpr WORD kWinSockVersion = MAKEWORD(1, 1);

void StartSockets() {
  WSADATA data;
  WSAStartup(kWinSockVersion, &data);  // a failure shows in the first socket call
}

void StopSockets() {
  WSACleanup();
}

}  // namespace

void SocketsUnitStart() {
  SafeRunUnitStep(StartSockets, "OSockets.Init");
}

void SocketsUnitStop() {
  SafeRunUnitStep(StopSockets, "OSockets.Done");
}
