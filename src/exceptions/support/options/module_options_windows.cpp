#include "exceptions/support/common/computer_name.h"
#include "exceptions/support/common/log_file_name.h"
#include "exceptions/support/options/module_options.h"

std::string TOstrelModuleOptions::GetLogFileName(std::string_view file) const {
  const bool with_computer =
      settings_.ReportLogOptions.Has(ReportLogOption::ComputerNameInFileName);
  return ReportLogFileName(settings_.LogLocation, file.empty() ? module_name_ : file,
                           with_computer ? SafeComputerName() : std::string());
}
