#include "logger/server_settings.h"

#include "logger/log_server.h"
#include "logger/server_parameters.h"
#include "logger/settings.h"
#include "platform/gui/show_message.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"
#include "shared/zr_regs.h"

void WriteFirstRunValues() {
  if (RegKeyExists(kLoggerKey)) return;
  PutRegBoolean(kLoggerKey, kSettingLogDesigning, false);
  PutRegBoolean(kLoggerKey, kSettingLogRunning, true);
  PutRegBoolean(kLoggerKey, kSettingLogToFile, false);
  PutRegBoolean(kLoggerKey, kSettingLogToScreen, true);
  PutRegString(kLoggerKey, kSettingLogFile, DefaultLogFileName());
  PutRegBoolean(kLoggerKey, kSettingMinimizeToTray, true);
  PutRegBoolean(kLoggerKey, kSettingProgToLog, false);
  PutRegBoolean(kLoggerKey, kSettingDebugging, false);
}

void StoreLogPath() {
  PutRegString(kLoggerKey, kLogPathValue, ModuleFileName());
}

void ApplyServerParameter(const std::string& parameter) {
  const std::string trimmed = Trim(parameter);
  for (const SettingWrite& write : ParameterWrites(trimmed)) {
    PutRegBoolean(kLoggerKey, write.value_name, write.on);
  }
  if (AsksForHelp(trimmed)) ShowMessage(ServerHelpText(trimmed));
}
