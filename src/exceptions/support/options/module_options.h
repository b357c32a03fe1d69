#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "exceptions/support/options/module_settings.h"
#include "exceptions/support/options/options_stream.h"
#include "platform/runtime/object.h"
#include "platform/runtime/stream.h"
#include "platform/runtime/string_list.h"

/// The exception library's options for one module: the program, or a library linked with it.
///
/// Every change through a setter is announced at once; Assign, SetDefaults and LoadFromStream
/// announce once at their end, as does a bracket of BeginChange and EndChange followed by
/// CheckChanged. Only the options of the running module, made with `share_changes`, announce.
class TOstrelModuleOptions : public TObject {
 public:
  TOstrelModuleOptions(std::string module_name, bool share_changes);

  /// Called when a change is complete; does nothing here.
  virtual void NotifyChange() {}
  virtual void SetActive(bool active);
  virtual void SetFreezeActive(bool active);
  /// Copies every setting but the module name and HandlerActive. Throws EConvertError for none.
  virtual void Assign(const TOstrelModuleOptions* source);
  /// Every setting to its default, the exception filter excepted.
  virtual void SetDefaults();
  /// Writes the options stream of the newest layout.
  virtual void SaveToStream(TStream& stream) const;
  /// Reads an options stream of the layout `version`. A stream that ends early or is otherwise
  /// broken throws EStreamError and leaves the options as they were.
  virtual void LoadFromStream(TStream& stream, std::uint16_t version = kOptionsLayoutVersion);

  const ModuleSettings& Settings() const { return settings_; }
  const std::string& Text(TextId id) const { return settings_.Text(id); }
  const std::string& ModuleName() const { return module_name_; }
  bool HandlerActive() const { return handler_active_; }
  bool ShareChanges() const { return share_changes_; }
  int UpdateDepth() const { return update_depth_; }

  /// The exception filter: class names, and the message shown for the entry of the same index.
  /// Changing either list announces the change.
  TStringList& FilterClassNames() { return filter_class_names_; }
  TStringList& FilterMessages() { return filter_messages_; }
  const TStringList& FilterClassNames() const { return filter_class_names_; }
  const TStringList& FilterMessages() const { return filter_messages_; }

  /// Where this module's report log goes, for a log file named `file` (see ResolveOutputFile).
  std::string ResolveOutputFile(std::string_view file) const;
#ifdef _WIN32
  /// The report log file for `file`, or for the module when `file` is empty, with the computer's
  /// name in it when ReportLogOption::ComputerNameInFileName is set.
  std::string GetLogFileName(std::string_view file) const;
#endif

  void BeginChange() {
    ++update_depth_;
  }
  void EndChange() {
    --update_depth_;
  }
  /// Announces the change unless a change is in progress.
  void CheckChanged();

  void SetModuleName(std::string value) {
    module_name_ = std::move(value);
    CheckChanged();
  }
  void SetSmtpSender(std::string value) {
    Change(&ModuleSettings::SmtpSender, std::move(value));
  }
  void SetSmtpServer(std::string value) {
    Change(&ModuleSettings::SmtpServer, std::move(value));
  }
  void SetSmtpLogin(std::string value) {
    Change(&ModuleSettings::SmtpLogin, std::move(value));
  }
  void SetSmtpLoginPassword(std::string value) {
    Change(&ModuleSettings::SmtpLoginPassword, std::move(value));
  }
  void SetSmtpServerPort(std::uint16_t value) {
    Change(&ModuleSettings::SmtpServerPort, value);
  }
  void SetMailMode(MailMethod value) {
    Change(&ModuleSettings::MailMode, value);
  }
  void SetMailRecipients(std::string value) {
    Change(&ModuleSettings::MailRecipients, std::move(value));
  }
  void SetMailSubject(std::string value) {
    Change(&ModuleSettings::MailSubject, std::move(value));
  }
  void SetMailBodyText(std::string value) {
    Change(&ModuleSettings::MailBodyText, std::move(value));
  }
  void SetReportInMailBody(bool value) {
    Change(&ModuleSettings::ReportInMailBody, value);
  }
  void SetUploadMode(UploadProtocol value) {
    Change(&ModuleSettings::UploadMode, value);
  }
  void SetUploadUrl(std::string value) {
    Change(&ModuleSettings::UploadUrl, std::move(value));
  }
  void SetUploadPort(std::uint32_t value) {
    Change(&ModuleSettings::UploadPort, value);
  }
  void SetUploadUser(std::string value) {
    Change(&ModuleSettings::UploadUser, std::move(value));
  }
  void SetUploadPassword(std::string value) {
    Change(&ModuleSettings::UploadPassword, std::move(value));
  }
  void SetSendOptions(SendOptionSet value) {
    Change(&ModuleSettings::SendOptions, value);
  }
  void SetAttachmentList(std::string value) {
    Change(&ModuleSettings::AttachmentList, std::move(value));
  }
  void SetDialogOptions(DialogOptionSet value) {
    Change(&ModuleSettings::DialogOptions, value);
  }
  void SetFirstTab(std::uint8_t value) {
    Change(&ModuleSettings::FirstTab, value);
  }
  void SetAutoCloseSeconds(std::int32_t value) {
    Change(&ModuleSettings::AutoCloseSeconds, value);
  }
  void SetSupportPageUrl(std::string value) {
    Change(&ModuleSettings::SupportPageUrl, std::move(value));
  }
  void SetTerminateButtonShown(bool value) {
    Change(&ModuleSettings::TerminateButtonShown, value);
  }
  void SetReportsBeforeTerminateButton(std::int32_t value) {
    Change(&ModuleSettings::ReportsBeforeTerminateButton, value);
  }
  void SetTerminateAction(TerminateOperation value) {
    Change(&ModuleSettings::TerminateAction, value);
  }
  void SetWriteReportLog(bool value) {
    Change(&ModuleSettings::WriteReportLog, value);
  }
  void SetReportLogOptions(ReportLogOptionSet value) {
    Change(&ModuleSettings::ReportLogOptions, value);
  }
  /// 0 is stored as 1; other values as they are.
  void SetReportsToKeep(std::int32_t value) {
    Change(&ModuleSettings::ReportsToKeep, value == 0 ? 1 : value);
  }
  void SetLogLocation(std::string value) {
    Change(&ModuleSettings::LogLocation, std::move(value));
  }
  void SetShownItems(const ShowSet& value) {
    Change(&ModuleSettings::ShownItems, value);
  }
  void SetStackOptions(StackOptionSet value) {
    Change(&ModuleSettings::StackOptions, value);
  }
  void SetErrorPageTemplate(std::string value) {
    Change(&ModuleSettings::ErrorPageTemplate, std::move(value));
  }
  void SetFreezeSeconds(std::int32_t value) {
    Change(&ModuleSettings::FreezeSeconds, value);
  }
  void SetFreezeText(std::string value) {
    Change(&ModuleSettings::FreezeText, std::move(value));
  }
  void SetFilterActive(bool value) {
    Change(&ModuleSettings::FilterActive, value);
  }
  void SetBehaviourFlags(BehaviourFlagSet value) {
    Change(&ModuleSettings::BehaviourFlags, value);
  }
  void SetRepeatLimitAction(TerminateOperation value) {
    Change(&ModuleSettings::RepeatLimitAction, value);
  }
  void SetRepeatLimitCount(std::int32_t value) {
    Change(&ModuleSettings::RepeatLimitCount, value);
  }
  void SetRepeatLimitMinutes(std::int32_t value) {
    Change(&ModuleSettings::RepeatLimitMinutes, value);
  }
  void SetSpareSwitch(bool value) {
    Change(&ModuleSettings::SpareSwitch, value);
  }

 private:
  template <typename Field, typename Value>
  void Change(Field ModuleSettings::*field, Value&& value) {
    settings_.*field = std::forward<Value>(value);
    CheckChanged();
  }

  /// Runs `body` as one change, announced at its end, also when `body` fails.
  template <typename Body>
  void AsOneChange(Body body);

  /// Takes all of `next`; the freeze watch's switch comes last and through its setter.
  void Replace(ModuleSettings next);
  StreamedOptions Streamed() const;

  std::string module_name_;
  bool share_changes_;
  int update_depth_ = 0;
  bool handler_active_ = true;
  ModuleSettings settings_;
  TStringList filter_class_names_;
  TStringList filter_messages_;
};
