// ZrLogger: the log server and viewer.

#include <span>

#include "logger/server_form.h"
#include "platform/gui/application.h"
#include "platform/runtime/units.h"

namespace {

void ProgramBlock() {
  Application().SetTitle("ZrLogger");
  Application().CreateForm<TfZrSrvr>();
  Application().ShowMainForm = false;
  Application().Run();
}

}  // namespace

int main() {
  RunProgram(std::span<Unit>(), ProgramBlock);
}
