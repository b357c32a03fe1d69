#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "exceptions/support/options/option_bits.h"
#include "exceptions/support/options/show_set.h"
#include "exceptions/support/options/text_ids.h"

inline constexpr char kDefaultSmtpSender[] = ZR_REPORT_SENDER_ADDRESS;  // a build setting
inline constexpr char kDefaultFreezeText[] = "The application seems to be frozen.";
/// The page of a web application's error, with the report in place of kReportTag.
extern const char kDefaultErrorPageTemplate[];
inline constexpr char kReportTag[] = "<%HTML_TAG%>";

std::array<std::string, kCustomTextCount> DefaultCustomTexts();

/// The settings of the exception library for one module, with their defaults: what the options
/// stream carries, apart from the exception filter.
struct ModuleSettings {
  // Delivery by e-mail. The port and server serve MailMethod::SmtpServer; an empty login means no
  // authentication.
  std::string SmtpSender = kDefaultSmtpSender;
  std::string SmtpServer;
  std::string SmtpLogin;
  std::string SmtpLoginPassword;
  std::uint16_t SmtpServerPort = 25;
  MailMethod MailMode = MailMethod::None;
  std::string MailRecipients;
  std::string MailSubject;
  std::string MailBodyText;
  bool ReportInMailBody = false;  // in place of the report log as an attachment

  // Delivery by upload. Port 0 takes the scheme's default.
  UploadProtocol UploadMode = UploadProtocol::None;
  std::string UploadUrl;
  std::uint32_t UploadPort = 0;
  std::string UploadUser;
  std::string UploadPassword;

  SendOptionSet SendOptions{0x0051};
  std::string AttachmentList;  // further files to send

  // The exception dialog.
  DialogOptionSet DialogOptions{0x1F};
  std::uint8_t FirstTab = 0;
  std::int32_t AutoCloseSeconds = 0;  // 0: never
  std::string SupportPageUrl;
  /// The terminate button shows once more reports than this have occurred in the run.
  bool TerminateButtonShown = true;
  std::int32_t ReportsBeforeTerminateButton = 3;
  TerminateOperation TerminateAction = TerminateOperation::Restart;

  // The report and its log.
  bool WriteReportLog = true;
  ReportLogOptionSet ReportLogOptions{0x30};
  /// As stored; ReportsToKeepInUse is what the log keeps.
  std::int32_t ReportsToKeep = 32;
  std::string LogLocation;  // an ".olf" file, or the folder for it; empty: the module's folder
  ShowSet ShownItems = ShowSet::All();
  StackOptionSet StackOptions{0x0F};
  std::string ErrorPageTemplate = kDefaultErrorPageTemplate;

  // The freeze watch.
  bool FreezeActive = false;
  std::int32_t FreezeSeconds = 60;
  std::string FreezeText = kDefaultFreezeText;

  // Handling.
  bool FilterActive = true;
  BehaviourFlagSet BehaviourFlags{0x30};
  /// When RepeatLimitCount reports occur within RepeatLimitMinutes, RepeatLimitAction becomes
  /// the TerminateAction.
  TerminateOperation RepeatLimitAction = TerminateOperation::Restart;
  std::int32_t RepeatLimitCount = 10;
  std::int32_t RepeatLimitMinutes = 1;
  bool SpareSwitch = false;  // kept and carried, read by nothing

  std::array<std::string, kCustomTextCount> CustomTexts = DefaultCustomTexts();

  const std::string& Text(TextId id) const { return CustomTexts[static_cast<size_t>(id)]; }
  /// The log always keeps at least one report.
  std::int32_t ReportsToKeepInUse() const { return std::max(ReportsToKeep, 1); }

  friend bool operator==(const ModuleSettings&, const ModuleSettings&) = default;
};
