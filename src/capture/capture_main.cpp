// The capture program: its units and its program block.
#include <windows.h>

#include "capture/zr_capt.h"
#include "exceptions/core/handling/library_unit.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/hooking/hooking_unit.h"
#include "exceptions/support/net/sockets_unit.h"
#include "logclient/zr_logr.h"
#include "platform/gui/application.h"
#include "platform/runtime/units.h"

namespace {

constexpr char kApplicationTitle[] = "Capture";

// The exception library starts first and stops last, so that it sees the failures of every other
// unit. Its options unit tells the rest whether the program runs inside the development
// environment; its hooking unit undoes the core's patches when the core has stopped; its sockets
// unit holds WinSock for the mail it sends.
Unit units[] = {
    {StartOptionsUnit, nullptr},
    {HookingUnitStart, HookingUnitStop},
    {SocketsUnitStart, SocketsUnitStop},
    {OstrelLogUnitStart, OstrelLogUnitStop},
    kZrLogrUnit,
};

void ProgramBlock() {
  Application().SetTitle(kApplicationTitle);
  Application().CreateForm<TfZrCapt>();
  Application().Run();
}

}  // namespace

int main() {
  RunProgram(units, ProgramBlock);
}
