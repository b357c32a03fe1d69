#include "options_file.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/text.h"

namespace {

/// Every text slot by the name of its id, in the order of the ids.
constexpr std::array<std::string_view, kCustomTextCount> kTextNames = {
    "InformationCaption",
    "QuestionCaption",
    "ErrorCaption",
    "ErrorMessage",
    "GeneralCaption",
    "GeneralHeader",
    "CallStackCaption",
    "CallStackHeader",
    "ModulesCaption",
    "ModulesHeader",
    "CpuCaption",
    "CpuHeader",
    "CustomDataCaption",
    "CustomDataHeader",
    "OkButton",
    "TerminateButton",
    "RestartButton",
    "DetailsButton",
    "SendCheckBox",
    "ScreenshotCheckBox",
    "CopyCheckBox",
    "SupportLink",
    "LogApplicationHeader",
    "LogStartDate",
    "LogNameDescription",
    "LogVersionNumber",
    "LogParameters",
    "LogCompilationDate",
    "LogExceptionHeader",
    "LogDate",
    "LogAddress",
    "LogModule",
    "LogType",
    "LogMessage",
    "LogActiveControlsHeader",
    "LogFormClass",
    "LogFormText",
    "LogControlClass",
    "LogControlText",
    "LogComputerHeader",
    "LogComputerName",
    "LogUser",
    "LogTotalMemory",
    "LogFreeMemory",
    "LogTotalDisk",
    "LogFreeDisk",
    "LogSystemUpTime",
    "LogProcessor",
    "LogDisplayMode",
    "LogOperatingSystemHeader",
    "LogSystemType",
    "LogBuildNumber",
    "LogUpdate",
    "LogLanguage",
    "LogNetworkHeader",
    "LogIpAddress",
    "LogSubmask",
    "LogGateway",
    "LogDns1",
    "LogDns2",
    "LogDhcp",
    "LogCustomInformationHeader",
    "StackAddress",
    "StackModule",
    "StackUnit",
    "StackClass",
    "StackProcedure",
    "StackLine",
    "MainThread",
    "ExceptionThread",
    "RunningThread",
    "CallingThread",
    "ThreadId",
    "ThreadPriority",
    "ThreadClass",
    "SendCaption",
    "SendMessageLabel",
    "SendResolving",
    "SendConnecting",
    "SendConnected",
    "SendSending",
    "ReproduceCaption",
    "ReproduceRequest",
    "ReproduceOkButton",
    "ModulesHandle",
    "ModulesName",
    "ModulesDescription",
    "ModulesVersion",
    "ModulesSize",
    "ModulesLastModified",
    "ModulesPath",
    "CpuRegisters",
    "CpuStack",
    "CpuMemoryDump",
    "SendSuccess",
    "SendFailure",
};

constexpr std::string_view kTextPrefix = "CustomTexts.";
constexpr std::string_view kBitSeparators = ",|";

template <typename Value>
using Names = std::vector<std::pair<std::string_view, Value>>;

const Names<ReportLogOption> kReportLogOptions = {
    {"SkipDuplicates", ReportLogOption::SkipDuplicates},
    {"AskStepsToReproduce", ReportLogOption::AskStepsToReproduce},
    {"DeleteOnNewVersion", ReportLogOption::DeleteOnNewVersion},
    {"ComputerNameInFileName", ReportLogOption::ComputerNameInFileName},
    {"ModulesSection", ReportLogOption::ModulesSection},
    {"CpuSection", ReportLogOption::CpuSection},
};
const Names<SendOption> kSendOptions = {
    {"ShowProgress", SendOption::ShowProgress},
    {"ShowResult", SendOption::ShowResult},
    {"SendWholeLog", SendOption::SendWholeLog},
    {"AttachXmlLog", SendOption::AttachXmlLog},
    {"AttachScreenshot", SendOption::AttachScreenshot},
    {"ScreenshotOfForegroundWindow", SendOption::ScreenshotOfForegroundWindow},
    {"AttachLastHtmlPage", SendOption::AttachLastHtmlPage},
    {"SendInBackground", SendOption::SendInBackground},
    {"TimeStampAttachments", SendOption::TimeStampAttachments},
    {"CompressAttachments", SendOption::CompressAttachments},
};
const Names<DialogOption> kDialogOptions = {
    {"ShowReport", DialogOption::ShowReport},
    {"SendChecked", DialogOption::SendChecked},
    {"ScreenshotChecked", DialogOption::ScreenshotChecked},
    {"OfferCopy", DialogOption::OfferCopy},
    {"DetailsButton", DialogOption::DetailsButton},
    {"OpenInDetails", DialogOption::OpenInDetails},
    {"TopMost", DialogOption::TopMost},
    {"ToolWindowLook", DialogOption::ToolWindowLook},
};
const Names<StackOption> kStackOptions = {
    {"ShowKind2Entries", StackOption::ShowKind2Entries},
    {"ShowKind3Entries", StackOption::ShowKind3Entries},
    {"TraceLibraryThreads", StackOption::TraceLibraryThreads},
    {"TracePlainThreads", StackOption::TracePlainThreads},
    {"ShowLineOffsets", StackOption::ShowLineOffsets},
};
const Names<BehaviourFlag> kBehaviourFlags = {
    {"RepeatLimit", BehaviourFlag::RepeatLimit},
    {"PauseLibraryThreads", BehaviourFlag::PauseLibraryThreads},
    {"KeepMainThreadRunning", BehaviourFlag::KeepMainThreadRunning},
    {"PausePlainThreads", BehaviourFlag::PausePlainThreads},
    {"UseMainModuleOptions", BehaviourFlag::UseMainModuleOptions},
    {"ClipboardOnSendFailure", BehaviourFlag::ClipboardOnSendFailure},
    {"KeepArchiveOnSendFailure", BehaviourFlag::KeepArchiveOnSendFailure},
};
const Names<MailMethod> kMailMethods = {
    {"None", MailMethod::None},
    {"MailClient", MailMethod::MailClient},
    {"SmtpServer", MailMethod::SmtpServer},
    {"SmtpToExchanger", MailMethod::SmtpToExchanger},
};
const Names<UploadProtocol> kUploadProtocols = {
    {"None", UploadProtocol::None},
    {"Http", UploadProtocol::Http},
    {"Https", UploadProtocol::Https},
    {"Ftp", UploadProtocol::Ftp},
};
const Names<TerminateOperation> kTerminateOperations = {
    {"Terminate", TerminateOperation::Terminate},
    {"Restart", TerminateOperation::Restart},
};
const Names<bool> kBooleans = {{"true", true}, {"false", false}};

class BadValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename Value>
Value Named(const Names<Value>& names, std::string_view text) {
  const auto found = std::find_if(names.begin(), names.end(),
                                  [&](const auto& name) { return name.first == text; });
  if (found != names.end()) return found->second;
  std::string known;
  for (const auto& name : names) known += (known.empty() ? "" : ", ") + std::string(name.first);
  throw BadValue("\"" + std::string(text) + "\" is none of " + known);
}

template <typename Bit>
OptionSet<Bit> BitsNamed(const Names<Bit>& names, std::string_view text) {
  OptionSet<Bit> bits;
  std::string piece;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find_first_of(kBitSeparators, start), text.size());
    piece = Trim(text.substr(start, end - start));
    if (!piece.empty())
      bits = bits.With(Named(names, piece));
    else if (end < text.size())
      throw BadValue("an empty bit name");
    start = end + 1;
  }
  return bits;
}

/// Decimal, or hexadecimal after "0x"; a leading zero is only a zero.
int NumberBase(std::string_view digits) {
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  return digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') ? 16 : 10;
}

template <typename Number>
Number NumberOf(std::string_view text) {
  const std::string digits(Trim(text));
  size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(digits, &used, NumberBase(digits));
  } catch (const std::exception&) {
    used = 0;
  }
  if (digits.empty() || used != digits.size() || value < std::numeric_limits<Number>::min() ||
      value > std::numeric_limits<Number>::max())
    throw BadValue("\"" + digits + "\" is no number of this field's range");
  return static_cast<Number>(value);
}

ShowSet ShownItemsOf(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (trimmed == "All") return ShowSet::All();
  ShowSet shown;
  for (size_t start = 0; start <= trimmed.size();) {
    const size_t end = std::min(trimmed.find_first_of(kBitSeparators, start), trimmed.size());
    const std::string piece = Trim(std::string_view(trimmed).substr(start, end - start));
    if (!piece.empty()) {
      const int bit = NumberOf<int>(piece);
      if (bit < 0 || bit >= ShowSet::kBitCount) throw BadValue("no row " + piece);
      shown = shown.With(bit);
    }
    start = end + 1;
  }
  return shown;
}

/// A text's escapes: \r, \n, \t and \\.
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain += text[i];
      continue;
    }
    if (++i == text.size()) throw BadValue("a \\ at the end of the text");
    switch (text[i]) {
      case 'r':
        plain += '\r';
        break;
      case 'n':
        plain += '\n';
        break;
      case 't':
        plain += '\t';
        break;
      case '\\':
        plain += '\\';
        break;
      default:
        throw BadValue(std::string("unknown escape \\") + text[i]);
    }
  }
  return plain;
}

using Setter = std::function<void(StreamedOptions&, std::string_view)>;

template <typename Field>
Setter Text(Field ModuleSettings::*field) {
  return [field](StreamedOptions& o, std::string_view v) { o.settings.*field = Unescaped(v); };
}
template <typename Field>
Setter Number(Field ModuleSettings::*field) {
  return
      [field](StreamedOptions& o, std::string_view v) { o.settings.*field = NumberOf<Field>(v); };
}
template <typename Field, typename Value>
Setter OneOf(Field ModuleSettings::*field, const Names<Value>& names) {
  return [field, &names](StreamedOptions& o, std::string_view v) {
    o.settings.*field = Named(names, Trim(v));
  };
}
template <typename Bit>
Setter Bits(OptionSet<Bit> ModuleSettings::*field, const Names<Bit>& names) {
  return [field, &names](StreamedOptions& o, std::string_view v) {
    o.settings.*field = BitsNamed(names, v);
  };
}

const std::map<std::string, Setter, std::less<>>& Fields() {
  static const std::map<std::string, Setter, std::less<>> fields = {
      {"SmtpSender", Text(&ModuleSettings::SmtpSender)},
      {"SmtpServer", Text(&ModuleSettings::SmtpServer)},
      {"SmtpLogin", Text(&ModuleSettings::SmtpLogin)},
      {"SmtpLoginPassword", Text(&ModuleSettings::SmtpLoginPassword)},
      {"SmtpServerPort", Number(&ModuleSettings::SmtpServerPort)},
      {"MailMode", OneOf(&ModuleSettings::MailMode, kMailMethods)},
      {"MailRecipients", Text(&ModuleSettings::MailRecipients)},
      {"MailSubject", Text(&ModuleSettings::MailSubject)},
      {"MailBodyText", Text(&ModuleSettings::MailBodyText)},
      {"ReportInMailBody", OneOf(&ModuleSettings::ReportInMailBody, kBooleans)},
      {"UploadMode", OneOf(&ModuleSettings::UploadMode, kUploadProtocols)},
      {"UploadUrl", Text(&ModuleSettings::UploadUrl)},
      {"UploadPort", Number(&ModuleSettings::UploadPort)},
      {"UploadUser", Text(&ModuleSettings::UploadUser)},
      {"UploadPassword", Text(&ModuleSettings::UploadPassword)},
      {"SendOptions", Bits(&ModuleSettings::SendOptions, kSendOptions)},
      {"AttachmentList", Text(&ModuleSettings::AttachmentList)},
      {"DialogOptions", Bits(&ModuleSettings::DialogOptions, kDialogOptions)},
      {"FirstTab", Number(&ModuleSettings::FirstTab)},
      {"AutoCloseSeconds", Number(&ModuleSettings::AutoCloseSeconds)},
      {"SupportPageUrl", Text(&ModuleSettings::SupportPageUrl)},
      {"TerminateButtonShown", OneOf(&ModuleSettings::TerminateButtonShown, kBooleans)},
      {"ReportsBeforeTerminateButton", Number(&ModuleSettings::ReportsBeforeTerminateButton)},
      {"TerminateAction", OneOf(&ModuleSettings::TerminateAction, kTerminateOperations)},
      {"WriteReportLog", OneOf(&ModuleSettings::WriteReportLog, kBooleans)},
      {"ReportLogOptions", Bits(&ModuleSettings::ReportLogOptions, kReportLogOptions)},
      {"ReportsToKeep", Number(&ModuleSettings::ReportsToKeep)},
      {"LogLocation", Text(&ModuleSettings::LogLocation)},
      {"ShownItems",
       [](StreamedOptions& o, std::string_view v) { o.settings.ShownItems = ShownItemsOf(v); }},
      {"StackOptions", Bits(&ModuleSettings::StackOptions, kStackOptions)},
      {"ErrorPageTemplate", Text(&ModuleSettings::ErrorPageTemplate)},
      {"FreezeActive", OneOf(&ModuleSettings::FreezeActive, kBooleans)},
      {"FreezeSeconds", Number(&ModuleSettings::FreezeSeconds)},
      {"FreezeText", Text(&ModuleSettings::FreezeText)},
      {"FilterActive", OneOf(&ModuleSettings::FilterActive, kBooleans)},
      {"BehaviourFlags", Bits(&ModuleSettings::BehaviourFlags, kBehaviourFlags)},
      {"RepeatLimitAction", OneOf(&ModuleSettings::RepeatLimitAction, kTerminateOperations)},
      {"RepeatLimitCount", Number(&ModuleSettings::RepeatLimitCount)},
      {"RepeatLimitMinutes", Number(&ModuleSettings::RepeatLimitMinutes)},
      {"SpareSwitch", OneOf(&ModuleSettings::SpareSwitch, kBooleans)},
  };
  return fields;
}

/// The entries of the exception filter: one line per entry, taken in order.
const std::map<std::string, std::vector<std::string> StreamedOptions::*, std::less<>> kLists = {
    {"FilterClassNames", &StreamedOptions::filter_class_names},
    {"FilterMessages", &StreamedOptions::filter_messages},
};

void SetOption(StreamedOptions& options, std::string_view name, std::string_view value) {
  if (name.starts_with(kTextPrefix)) {
    const std::string_view id = name.substr(kTextPrefix.size());
    const auto found = std::find(kTextNames.begin(), kTextNames.end(), id);
    if (found == kTextNames.end()) throw BadValue("no text is named \"" + std::string(id) + "\"");
    options.settings.CustomTexts[found - kTextNames.begin()] = Unescaped(value);
  } else if (const auto list = kLists.find(name); list != kLists.end()) {
    (options.*list->second).push_back(Unescaped(value));
  } else if (const auto field = Fields().find(name); field != Fields().end()) {
    field->second(options, value);
  } else {
    throw BadValue("no option is named \"" + std::string(name) + "\"");
  }
}

}  // namespace

StreamedOptions ParseOptionsFile(std::string_view text, std::string_view file_name) {
  StreamedOptions options;
  std::vector<std::string> seen;
  size_t number = 0;
  for (size_t start = 0; start < text.size(); ++number) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string where = std::string(file_name) + ":" + std::to_string(number + 1) + ": ";
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.starts_with('#')) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw OptionsFileError(where + "no \"Name=Value\"");
    const std::string name = Trim(line.substr(0, equals));
    std::string_view value = line.substr(equals + 1);
    try {
      if (!kLists.contains(name)) {
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
          throw BadValue("\"" + name + "\" is set twice");
        seen.push_back(name);
      }
      SetOption(options, name, value);
    } catch (const BadValue& error) {
      throw OptionsFileError(where + error.what());
    }
  }
  if (options.filter_class_names.size() != options.filter_messages.size())
    throw OptionsFileError(std::string(file_name) +
                           ": FilterClassNames and FilterMessages differ in number");
  return options;
}
