#include "exceptions/support/options/options_stream.h"

#include <algorithm>
#include <type_traits>

#include "exceptions/support/options/scrambled_text.h"
#include "exceptions/support/options/text_layout.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kMillisecondsPerSecond = 1000;

template <typename Value>
concept Stored = std::is_trivially_copyable_v<Value>;

/// Collects the stream, so that it reaches its destination in one write.
class Writer {
 public:
  template <Stored Value>
  void Put(const Value& value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Put(bool flag) { Put(static_cast<std::uint8_t>(flag)); }
  void Put(const std::string& text) { AppendScrambledText(bytes_, text); }
  template <typename Bit>
  void Put(OptionSet<Bit> set) {
    Put(set.Value());
  }
  void Put(const ShowSet& set) { Put(set.Value()); }

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

/// Refuses to read past the end of the stream, and counts that exceed what is left.
class Reader {
 public:
  explicit Reader(TStream& stream) : stream_(stream) {}

  template <Stored Value>
  void Get(Value& value) {
    if (stream_.Remaining() < sizeof value) ThrowEndedEarly();
    stream_.ReadBuffer(&value, sizeof value);
  }
  void Get(bool& flag) { flag = Byte() != 0; }
  void Get(std::string& text) {
    const size_t count = Count(1);
    text = UnscrambleText(stream_.ReadBytes(count));
  }
  template <typename Bit>
  void Get(OptionSet<Bit>& set) {
    typename OptionSet<Bit>::Bits bits;
    Get(bits);
    set = OptionSet<Bit>(bits);
  }
  void Get(ShowSet& set) {
    ShowSet::Bytes bytes;
    Get(bytes);
    set = ShowSet(bytes);
  }

  std::uint8_t Byte() {
    std::uint8_t value;
    Get(value);
    return value;
  }

  /// A signed 32-bit count of items that take at least `item_size` bytes each.
  size_t Count(size_t item_size) {
    std::int32_t count;
    Get(count);
    if (count < 0 || static_cast<size_t>(count) > stream_.Remaining() / item_size) {
      throw EStreamError(Format("The options stream holds a count of %d, with %u bytes left", count,
                                static_cast<unsigned>(stream_.Remaining())));
    }
    return static_cast<size_t>(count);
  }

 private:
  [[noreturn]] static void ThrowEndedEarly() {
    throw EStreamError("The options stream ends early");
  }

  TStream& stream_;
};

template <typename Bit>
void SetBit(OptionSet<Bit>& set, Bit bit, std::uint8_t stored) {
  set = set.With(bit, stored != 0);
}

/// The freeze watch and the SMTP server, as far as the layout has them.
void ReadFreezeAndServer(Reader& in, std::uint16_t version, ModuleSettings& s) {
  in.Get(s.FreezeActive);
  in.Get(s.FreezeSeconds);
  if (version < 422) s.FreezeSeconds /= kMillisecondsPerSecond;
  in.Get(s.FreezeText);
  if (version >= 450) in.Get(s.SmtpSender);
  in.Get(s.SmtpServer);
}

/// What layouts before 500 held in other places, or not at all.
void ConvertOldLayout(Reader& in, std::uint16_t version, ModuleSettings& s) {
  if (version < 450 && s.MailMode != MailMethod::None) {
    s.MailMode = s.SmtpServer.empty() ? MailMethod::MailClient : MailMethod::SmtpServer;
  }
  ShowSet::Bytes shown = s.ShownItems.Value();
  for (size_t i = 0; i + 1 < shown.size(); ++i) in.Get(shown[i]);
  s.ShownItems = ShowSet(shown).FromOldLayout();
  if (version < 450) in.Byte();  // a switch that no longer exists
}

void ReadUploadAndDialog(Reader& in, ModuleSettings& s) {
  in.Get(s.UploadMode);
  in.Get(s.UploadUrl);
  in.Get(s.UploadUser);
  in.Get(s.UploadPassword);
  in.Get(s.UploadPort);
  in.Get(s.AttachmentList);
  in.Get(s.SendOptions);
  in.Get(s.DialogOptions);
  in.Get(s.AutoCloseSeconds);
  in.Get(s.SupportPageUrl);
  in.Get(s.ErrorPageTemplate);
  in.Get(s.StackOptions);
  in.Get(s.BehaviourFlags);
  in.Get(s.RepeatLimitAction);
  in.Get(s.RepeatLimitCount);
  in.Get(s.RepeatLimitMinutes);
}

void ReadFilter(Reader& in, StreamedOptions& options) {
  constexpr size_t kSmallestPair = 2 * sizeof(std::int32_t);
  const size_t count = in.Count(kSmallestPair);
  options.filter_class_names.assign(count, {});
  options.filter_messages.assign(count, {});
  for (size_t i = 0; i < count; ++i) {
    in.Get(options.filter_class_names[i]);
    in.Get(options.filter_messages[i]);
  }
}

}  // namespace

void WriteOptionsStream(TStream& stream, const StreamedOptions& options) {
  const ModuleSettings& s = options.settings;
  Writer out;
  out.Put(s.SpareSwitch);
  out.Put(s.FilterActive);
  out.Put(s.ReportLogOptions);
  out.Put(s.ReportInMailBody);
  out.Put(s.WriteReportLog);
  out.Put(s.FirstTab);
  out.Put(s.FreezeActive);
  out.Put(s.FreezeSeconds);
  out.Put(s.FreezeText);
  out.Put(s.SmtpSender);
  out.Put(s.SmtpServer);
  out.Put(s.SmtpServerPort);
  out.Put(s.SmtpLogin);
  out.Put(s.SmtpLoginPassword);
  out.Put(s.TerminateAction);
  out.Put(s.TerminateButtonShown);
  out.Put(s.ReportsToKeep);
  out.Put(s.ReportsBeforeTerminateButton);
  out.Put(s.MailRecipients);
  out.Put(s.MailSubject);
  out.Put(s.MailMode);
  out.Put(s.ShownItems);
  out.Put(s.LogLocation);
  out.Put(s.UploadMode);
  out.Put(s.UploadUrl);
  out.Put(s.UploadUser);
  out.Put(s.UploadPassword);
  out.Put(s.UploadPort);
  out.Put(s.AttachmentList);
  out.Put(s.SendOptions);
  out.Put(s.DialogOptions);
  out.Put(s.AutoCloseSeconds);
  out.Put(s.SupportPageUrl);
  out.Put(s.ErrorPageTemplate);
  out.Put(s.StackOptions);
  out.Put(s.BehaviourFlags);
  out.Put(s.RepeatLimitAction);
  out.Put(s.RepeatLimitCount);
  out.Put(s.RepeatLimitMinutes);

  const size_t pairs = std::max(options.filter_class_names.size(), options.filter_messages.size());
  out.Put(static_cast<std::int32_t>(pairs));
  const auto entry = [](const std::vector<std::string>& list, size_t i) {
    return i < list.size() ? list[i] : std::string();
  };
  for (size_t i = 0; i < pairs; ++i) {
    out.Put(entry(options.filter_class_names, i));
    out.Put(entry(options.filter_messages, i));
  }
  out.Put(s.MailBodyText);
  for (const std::string& text : s.CustomTexts) out.Put(text);
  stream.Write(out.Bytes());
}

StreamedOptions ReadOptionsStream(TStream& stream, std::uint16_t version, StreamedOptions options) {
  if (version < kOldestOptionsLayout) {
    throw EStreamError(Format("The options layout %u is older than any known", version));
  }
  ModuleSettings& s = options.settings;
  Reader in(stream);
  in.Get(s.SpareSwitch);
  in.Get(s.FilterActive);
  in.Get(s.ReportLogOptions);
  if (version < 500) {
    const std::uint8_t stored = in.Byte();
    SetBit(s.DialogOptions, DialogOption::ShowReport, version < 450 ? stored ^ 1 : stored);
  }
  in.Get(s.ReportInMailBody);
  if (version >= 450 && version < 500) {
    SetBit(s.SendOptions, SendOption::SendWholeLog, in.Byte());
    SetBit(s.SendOptions, SendOption::AttachScreenshot, in.Byte());
    SetBit(s.SendOptions, SendOption::ShowProgress, in.Byte());
  }
  if (version > 400) {
    in.Get(s.WriteReportLog);
    in.Get(s.FirstTab);
  }
  if (version > 402 && version < 500)
    SetBit(s.DialogOptions, DialogOption::ToolWindowLook, in.Byte());
  if (version >= 420) ReadFreezeAndServer(in, version, s);
  if (version >= 450) in.Get(s.SmtpServerPort);
  if (version > 420) {
    in.Get(s.SmtpLogin);
    in.Get(s.SmtpLoginPassword);
    in.Get(s.TerminateAction);
  }
  in.Get(s.TerminateButtonShown);
  in.Get(s.ReportsToKeep);
  in.Get(s.ReportsBeforeTerminateButton);
  in.Get(s.MailRecipients);
  in.Get(s.MailSubject);
  in.Get(s.MailMode);
  if (version >= 500) {
    in.Get(s.ShownItems);
  } else {
    ConvertOldLayout(in, version, s);
  }
  in.Get(s.LogLocation);
  if (version >= 500) ReadUploadAndDialog(in, s);
  ReadFilter(in, options);
  in.Get(s.MailBodyText);
  for (size_t i = 0; i < s.CustomTexts.size(); ++i) {
    if (LayoutHasCustomText(version, i)) in.Get(s.CustomTexts[i]);
  }
  return options;
}
