// The capture program: its units and its program block.
#include <windows.h>

#include "capture/zr_capt.h"
#include "platform/gui/application.h"
#include "platform/runtime/units.h"

namespace {

constexpr char kApplicationTitle[] = "Capture";

Unit units[] = {
    {nullptr, nullptr},  // the capture form's own unit keeps nothing beyond the form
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
