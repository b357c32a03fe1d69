// The capture program: its units and its program block.
#include <windows.h>

#include "capture/zr_capt.h"
#include "exceptions/core/handling/library_unit.h"
#include "exceptions/support/hooking/hooking_unit.h"
#include "exceptions/support/net/sockets_unit.h"
#include "logclient/zr_logr.h"
#include "platform/gui/application.h"
#include "platform/runtime/units.h"

namespace {

constexpr char kApplicationTitle[] = "Capture";

// The exception library starts first and stops last, so that it sees the failures of every other
// unit; its hooking unit comes before its core, whose patches it undoes when the core has stopped,
// and its sockets unit before the core too, so that a report can be sent by SMTP.
Unit units[] = {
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
