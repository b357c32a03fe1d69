#include "exceptions/support/common/inside_ide.h"

#include "exceptions/support/common/unit_steps.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kDevelopmentEnvironmentProgram[] = "APPBUILDER.EXE";

void ReadInsideIde() {
  InsideIde = IsDevelopmentEnvironmentProgram(ModuleFileName());
}

}  // namespace

bool IsDevelopmentEnvironmentProgram(std::string_view program_file) {
  return UpperCase(ExtractFileName(program_file)) == kDevelopmentEnvironmentProgram;
}

void StartOptionsUnit() {
  SafeRunUnitStep(ReadInsideIde, "OCore.Init");
}
