#include "exceptions/core/web/framework_hooks.h"

#include <array>
#include <string>

#include "exceptions/core/symbols/embedded_loader.h"
#include "exceptions/core/util/last_raise.h"
#include "exceptions/core/util/published_properties.h"
#include "exceptions/core/web/framework_error.h"
#include "exceptions/core/web/framework_page.h"
#include "exceptions/core/web/framework_state.h"
#include "exceptions/core/web/framework_version.h"
#include "exceptions/core/web/web_state.h"
#include "exceptions/support/common/readable_memory.h"
#include "exceptions/support/hooking/splicing.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/module.h"
#include "platform/runtime/stream.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::uint8_t kGenericRaiser = 0, kApplicationRaiser = 1, kWebRaiser = 2;

// The routines' calls in this run-time: the object first, cdecl.
using ApplicationRoutine = void (*)(void* application, void* argument);
using ControllerCreate = TPersistent* (*)(TPersistent* controller, TObject* owner);
using SendResponse = void (*)(TPersistent* response);
using LogMessage = void (*)(void* service, const char* message, int type, int category, int id);
using ThreadException = void (*)(void* thread, void* exception);
using EventWithHandled = void (*)(void* data, TPersistent* application, void* exception,
                                  bool* handled);
using EventWithoutHandled = void (*)(void* data, TPersistent* application, void* exception);

// Symbol numbers of the embedded data's symbol table.
enum Symbol : std::uint8_t {
  kGuiHandleException = 2,
  kGuiShowException = 3,
  kWebHandleException = 4,
  kWebDispatchException = 5,
  kControllerCreate = 6,
  kApplicationShowMessage = 7,
  kFrameworkSendResponse = 8,
  kServiceLogMessage = 9,
  kSocketThreadException = 10,
};

constexpr char kGuiPackage[] = "VISUALCLX70.BPL";
constexpr char kServicePackage[] = "VCL70.BPL";
constexpr char kSocketPackage[] = "INDY70.BPL";
constexpr int kFirstFrameworkRelease = 10, kLastFrameworkRelease = 98;

constexpr char kCompressionProperty[] = "Compression";
constexpr char kVersionProperty[] = "Version";
constexpr char kExceptionEvent[] = "OnException";
constexpr char kDisplayModeProperty[] = "ExceptionDisplayMode";
constexpr char kContentTypeProperty[] = "ContentType";
constexpr char kContentStreamProperty[] = "ContentStream";

void* unpatched[kSocketThreadException + 1] = {};
bool socket_threads_hooked = false;
bool in_controller_event = false;
void* previous_event = nullptr;

template <typename Routine>
Routine Unpatched(Symbol symbol) {
  return reinterpret_cast<Routine>(unpatched[symbol]);
}

bool HandOver(void* exception, std::uint8_t raiser) {
  return HandOverException(exception, raiser);
}

void* CurrentException() {
  return CurrentRaise().object;
}

// Replacements, one for each row.

void GuiHandleException(void* application, void* sender) {
  if (HandOver(CurrentException(), kApplicationRaiser))
    Unpatched<ApplicationRoutine>(kGuiHandleException)(application, sender);
}

void GuiShowException(void* application, void* exception) {
  const bool excluded = WebThreadExcludedProc && WebThreadExcludedProc();
  if (excluded || HandOver(exception, kApplicationRaiser))
    Unpatched<ApplicationRoutine>(kGuiShowException)(application, exception);
}

void WebHandleException(void* application, void* sender) {
  if (HandOver(CurrentException(), kWebRaiser))
    Unpatched<ApplicationRoutine>(kWebHandleException)(application, sender);
}

void WebDispatchException(void* application, void* sender) {
  if (HandOver(CurrentException(), kWebRaiser))
    Unpatched<ApplicationRoutine>(kWebDispatchException)(application, sender);
}

void ServiceLogMessage(void* service, const char* message, int type, int category, int id) {
  void* exception = CurrentException();
  if (!exception || HandOver(exception, kGenericRaiser))
    Unpatched<LogMessage>(kServiceLogMessage)(service, message, type, category, id);
}

void SocketThreadException(void* thread, void* exception) {
  if (HandOver(exception, kGenericRaiser))
    Unpatched<ThreadException>(kSocketThreadException)(thread, exception);
}

/// The controller's exception event, with and without its Handled argument.
class EventMark {
 public:
  explicit EventMark(TPersistent* application) {
    in_controller_event = true;
    Framework().application = application;
  }
  EventMark(const EventMark&) = delete;
  EventMark& operator=(const EventMark&) = delete;
  ~EventMark() {
    Framework().application = nullptr;
    in_controller_event = false;
  }
};

void ControllerEventWithHandled(void* data, TPersistent* application, void* exception,
                                bool* handled) {
  bool go_on;
  {
    EventMark mark(application);
    go_on = HandOver(exception, kWebRaiser);
  }
  if (!go_on) {
    if (handled) *handled = true;
  } else if (previous_event) {
    reinterpret_cast<EventWithHandled>(previous_event)(data, application, exception, handled);
  }
}

void ControllerEventWithoutHandled(void* data, TPersistent* application, void* exception) {
  bool go_on;
  {
    EventMark mark(application);
    go_on = HandOver(exception, kWebRaiser);
  }
  if (!go_on) return;
  if (previous_event) {
    reinterpret_cast<EventWithoutHandled>(previous_event)(data, application, exception);
  } else if (FrameworkShowMessageProc) {
    const auto* failure = static_cast<const std::exception*>(exception);
    const int mode =
        GetOrdinalProperty(Framework().controller, kDisplayModeProperty, IsReadableRange)
            .value_or(0);
    FrameworkShowMessageProc(application, failure ? failure->what() : "", mode, nullptr);
  }
}

void* LibraryEventHandler() {
  return Framework().event_has_handled ? reinterpret_cast<void*>(&ControllerEventWithHandled)
                                       : reinterpret_cast<void*>(&ControllerEventWithoutHandled);
}

TPersistent* WatchedControllerCreate(TPersistent* controller, TObject* owner) {
  TPersistent* made = Unpatched<ControllerCreate>(kControllerCreate)(controller, owner);
  FrameworkState& framework = Framework();
  framework.controller = made;
  if (const auto holder = GetObjectProperty(made, kCompressionProperty, IsReadableRange)) {
    const auto* first_field = static_cast<const char*>(*holder) + sizeof(void*);
    if (*holder && IsReadableRange(first_field, 1)) framework.compressed = *first_field != 0;
  }
  framework.version = GetStringProperty(made, kVersionProperty, IsReadableRange)
                          .value_or(std::string(kAssumedFrameworkVersion));
  framework.event_has_handled = ExceptionEventHasHandled(framework.version);
  TakeOverControllerEvent();
  return made;
}

/// The whole content, read from its start, with the stream's position as it was.
std::string ReadWholeStream(TMemoryStream& stream) {
  const size_t position = stream.Position();
  stream.Seek(0);
  std::string content = stream.ReadBytes(stream.Remaining());
  stream.Seek(position);
  return content;
}

void WatchedSendResponse(TPersistent* response) {
  try {
    const auto stream = GetObjectProperty(response, kContentStreamProperty, IsReadableRange);
    const auto type = GetStringProperty(response, kContentTypeProperty, IsReadableRange);
    if (stream && *stream && type &&
        ObjectInheritsFromName(*stream, "TMemoryStream", IsReadableRange)) {
      auto page = ReadFrameworkPage(*type, ReadWholeStream(*static_cast<TMemoryStream*>(*stream)),
                                    LastReportIdComment());
      if (page) {
        Framework().compressed = page->compressed;
        if (page->html) SetLastHtmlPage(std::move(*page->html));
      }
    }
  } catch (const Exception&) {
    // The page is not kept; the response goes as it is.
  }
  Unpatched<SendResponse>(kFrameworkSendResponse)(response);
}

struct Row {
  Symbol symbol;
  const char* package;  // null: only in the symbol table
  const char* routine;
  void* replacement;  // null: only located
};

template <typename Function>
void* Code(Function* function) {
  return reinterpret_cast<void*>(function);
}

void* Locate(const Row& row, const char* package) {
  if (void* routine = SymbolAddress(row.symbol)) return routine;
  if (!package || !row.routine) return nullptr;
  return FindExport<void>(GetModuleHandleA(package), row.routine);
}

/// Splices the row's routine; false when it is not there.
bool Hook(const Row& row, const char* package) {
  void* routine = Locate(row, package);
  if (!routine) return false;
  if (!row.replacement) {
    unpatched[row.symbol] = routine;
    return true;
  }
  try {
    unpatched[row.symbol] =
        SpliceProcedure(routine, row.replacement, "SymbolID = " + std::to_string(row.symbol));
  } catch (const Exception&) {
    return false;  // a routine that cannot be spliced stays as it is
  }
  return true;
}

void HookFramework() {
  const Row create{kControllerCreate, nullptr,
                   "Iwservercontrollerbase_TIWServerControllerBase_Create",
                   Code(&WatchedControllerCreate)};
  const Row show{kApplicationShowMessage, nullptr, "Iwapplication_TIWApplication_ShowMessage",
                 nullptr};
  for (int release = kFirstFrameworkRelease; release <= kLastFrameworkRelease; ++release) {
    const std::string package = "Intraweb_" + std::to_string(release) + "_70.bpl";
    if (!Hook(create, package.c_str())) continue;
    Framework().hooked = true;
    Hook(show, package.c_str());
    FrameworkShowMessageProc = reinterpret_cast<FrameworkShowMessage>(unpatched[show.symbol]);
    return;
  }
}

}  // namespace

bool HandOverException(void* exception, std::uint8_t raiser_type) {
  if (!WebExceptionManagerProc) return true;
  return WebExceptionManagerProc(exception, CurrentRaise().address, raiser_type, OwnModule());
}

void InstallFrameworkHooks() {
  const std::array<Row, 4> before_framework = {{
      {kWebDispatchException, nullptr, nullptr, Code(&WebDispatchException)},
      {kWebHandleException, nullptr, nullptr, Code(&WebHandleException)},
      {kGuiHandleException, kGuiPackage, "Qforms_TApplication_HandleException",
       Code(&GuiHandleException)},
      {kGuiShowException, kGuiPackage, "Qforms_TApplication_ShowException",
       Code(&GuiShowException)},
  }};
  for (const Row& row : before_framework) Hook(row, row.package);
  HookFramework();
  const std::array<Row, 3> after_framework = {{
      {kFrameworkSendResponse, nullptr, nullptr, Code(&WatchedSendResponse)},
      {kServiceLogMessage, kServicePackage, "Svcmgr_TService_LogMessage", Code(&ServiceLogMessage)},
      {kSocketThreadException, kSocketPackage, "Idthread_TIdThread_DoException",
       Code(&SocketThreadException)},
  }};
  for (const Row& row : after_framework) {
    const bool hooked = Hook(row, row.package);
    if (row.symbol == kSocketThreadException) socket_threads_hooked = hooked;
  }
}

void TakeOverControllerEvent() {
  TPersistent* controller = Framework().controller;
  if (!controller) return;
  void* old_code = nullptr;
  if (ReplaceMethodProperty(controller, kExceptionEvent, LibraryEventHandler(), old_code,
                            IsReadableRange))
    previous_event = old_code;
}

bool InControllerEvent() {
  return in_controller_event;
}

bool IndyThreadsHooked() {
  return socket_threads_hooked;
}
