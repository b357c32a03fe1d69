#include "logclient/zr_logr.h"

#include <string>

#include "logclient/channel.h"
#include "logclient/client_parameters.h"
#include "logclient/log_composer.h"
#include "logclient/log_record.h"
#include "logclient/server_link.h"
#include "platform/gui/application.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"
#include "shared/zr_regs.h"
#include "shared/zr_util.h"

namespace {

/// How long a server that was just started may take to show its window.
constexpr DWORD kServerStartMs = 2000;

/// The state of the channel for the life of the process: the record and its descriptor are
/// the only buffers that the lines travel in.
struct Channel {
  bool log_on = false;
  bool failed = false;
  bool init_done = false;
  int message_count = 0;
  HWND server = nullptr;
  BYTE last_reply = 0;
  TLogMsg record;
  COPYDATASTRUCT descriptor{};
  LogComposer composer{0};  // started again at unit start-up
};

Channel& TheChannel() {
  static Channel channel;
  return channel;
}

HWND ConnectToServer(Channel& channel) {
  if (channel.failed) return nullptr;
  try {
    HWND server = FindServerWindow();
    if (!server) {
      const std::string path = GetRegString(kLoggerKey, kLogPathValue, "");
      if (!path.empty()) {
        if (const UniqueHandle process = StartServer(ServerCommandLine(path))) {
          ProcessPendingMessages();
          server = FindServerWindow();
          if (!server) {
            ProcessPendingMessages();
            server = WaitForServerWindow(process.get(), kServerStartMs);
          }
        }
      }
    }
    channel.last_reply = static_cast<BYTE>(server ? TServerState::Active : TServerState::Unknown);
    if (!server) channel.log_on = false;
    return server;
  } catch (...) {
    channel.failed = true;
    throw Exception("ZrLogr.ConnectToServer: Msg=" + CurrentExceptionMessage());
  }
}

void SendTheMsg(Channel& channel) {
  const HWND application = Application().Handle();
  if (channel.failed || !channel.log_on || !IsWindow(application)) return;
  try {
    channel.last_reply = 0;
    if (!channel.server) channel.server = ConnectToServer(channel);
    if (channel.server) {
      channel.descriptor.dwData = ++channel.message_count;
      try {
        const LRESULT reply =
            SendMessageA(channel.server, WM_COPYDATA, reinterpret_cast<WPARAM>(application),
                         reinterpret_cast<LPARAM>(&channel.descriptor));
        channel.last_reply = static_cast<BYTE>(reply & 0xFF);
      } catch (...) {
        ErrorBox("ZrLogr.SendTheMsg: ABORT SendMessage.Wm_CopyData");
        throw;
      }
    }
    if (channel.last_reply == static_cast<BYTE>(TServerState::Unknown)) channel.log_on = false;
  } catch (...) {
    throw Exception("ZrLogr.SendTheMsg: Msg=" + CurrentExceptionMessage());
  }
}

void SendOpeningLine(Channel& channel) {
  channel.init_done = true;  // also when the send fails, and before a nested line could ask
  channel.record.Assign(OpeningLine(IsDesigning(), Now(), GetCommandLineA()));
  SendTheMsg(channel);
}

void SendLine(Channel& channel, std::string_view routine, std::string_view message) {
  if (!channel.init_done) SendOpeningLine(channel);
  const ComposedLine line =
      channel.composer.Compose(routine, message, GetTickCount(), IsDesigning());
  if (!line.send) return;
  channel.record.Assign(line.text);
  SendTheMsg(channel);
  if (!line.warning.empty()) ErrorBox(line.warning);
}

}  // namespace

void Log(std::string_view routine, std::string_view message) {
  Channel& channel = TheChannel();
  if (!channel.log_on || channel.failed) return;
  try {
    SendLine(channel, routine, message);
  } catch (...) {
    channel.failed = true;
    ErrorBox("ZrLogr.Log: " + CurrentExceptionMessage());
    throw;
  }
}

void ZrLogrStart() {
  Channel& channel = TheChannel();
  channel.composer = LogComposer(GetTickCount());
  SetCurrentDirectoryA(ExtractFileDir(ModuleFileName()).c_str());
  channel.message_count = 0;
  channel.descriptor.cbData = kLogRecordSize;
  channel.descriptor.lpData = const_cast<void*>(channel.record.Data());
  channel.log_on = false;

  if (RegKeyExists(kLoggerKey)) {
    channel.log_on =
        GetRegBoolean(kLoggerKey, IsDesigning() ? kLogDesigningValue : kLogRunningValue, false);
  }
  for (const std::string& parameter : ProgramParameters()) {
    ApplyClientParameter(parameter, channel.log_on, [] { ErrorBox(ClientHelpText()); });
  }
}

void ZrLogrStop() {
  TheChannel().composer.CloseTimers();
  try {
    Log("ZrLogr.Finalization", std::string("DONE Designing=") + (IsDesigning() ? "T" : "F"));
  } catch (...) {
    // Already shown in the error box; shut-down goes on.
  }
}
