#pragma once

// The named bits and values of the module options.

#include <cstdint>

#include "exceptions/support/options/option_set.h"

enum class ReportLogOption : std::uint8_t {
  SkipDuplicates = 0x01,  // a report like a stored one counts as logged already
  AskStepsToReproduce = 0x02,
  DeleteOnNewVersion = 0x04,  // a log last written by another version of the program goes
  ComputerNameInFileName = 0x08,
  ModulesSection = 0x10,
  CpuSection = 0x20,
};
using ReportLogOptionSet = OptionSet<ReportLogOption>;

enum class SendOption : std::uint16_t {
  ShowProgress = 0x0001,
  ShowResult = 0x0002,  // a success or failure message follows sending
  SendWholeLog = 0x0004,
  AttachXmlLog = 0x0008,
  AttachScreenshot = 0x0010,
  ScreenshotOfForegroundWindow = 0x0020,
  AttachLastHtmlPage = 0x0040,
  SendInBackground = 0x0080,
  TimeStampAttachments = 0x0100,  // "_yyyymmddhhnnss" before each attachment's extension
  CompressAttachments = 0x0200,   // all in one tar/gzip archive
};
using SendOptionSet = OptionSet<SendOption>;

enum class DialogOption : std::uint8_t {
  ShowReport = 0x01,  // and sending follows the dialog's send check box
  SendChecked = 0x02,
  ScreenshotChecked = 0x04,
  OfferCopy = 0x08,
  DetailsButton = 0x10,
  OpenInDetails = 0x20,
  TopMost = 0x40,
  ToolWindowLook = 0x80,
};
using DialogOptionSet = OptionSet<DialogOption>;

enum class StackOption : std::uint8_t {
  ShowKind2Entries = 0x01,
  ShowKind3Entries = 0x02,
  TraceLibraryThreads = 0x04,  // the main thread and threads of the thread class
  TracePlainThreads = 0x08,
  ShowLineOffsets = 0x10,
};
using StackOptionSet = OptionSet<StackOption>;

enum class BehaviourFlag : std::uint8_t {
  RepeatLimit = 0x01,
  PauseLibraryThreads = 0x02,  // the main thread and threads of the thread class
  KeepMainThreadRunning = 0x04,
  PausePlainThreads = 0x08,
  UseMainModuleOptions = 0x10,
  ClipboardOnSendFailure = 0x20,
  KeepArchiveOnSendFailure = 0x40,
};
using BehaviourFlagSet = OptionSet<BehaviourFlag>;

/// What the exception dialog's terminate button does; any value but Terminate shows it as the
/// restart button.
enum class TerminateOperation : std::uint8_t {
  Terminate = 0,
  Restart = 1,
};

enum class MailMethod : std::uint8_t {
  None = 0,
  MailClient = 1,
  SmtpServer = 2,
  SmtpToExchanger = 3,  // straight to the mail exchanger of each recipient's domain
};

enum class UploadProtocol : std::uint8_t {
  None = 0,
  Http = 1,
  Https = 2,
  Ftp = 3,
};
