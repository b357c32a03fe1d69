// The capture program: its units and its program block.
#include <windows.h>

#include "capture/zr_capt.h"
#include "logclient/zr_logr.h"
#include "platform/gui/application.h"
#include "platform/runtime/units.h"

namespace {

constexpr char kApplicationTitle[] = "Capture";

// The logging client starts first and stops last: its closing line follows everything else.
Unit units[] = {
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
