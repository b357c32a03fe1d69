#pragma once

// The state of one send while its steps run.

#include <string>
#include <vector>

#include "exceptions/core/delivery/send_folder.h"
#include "exceptions/core/delivery/send_job.h"

/// A file that travels with the report, and the name it travels under.
struct TravelFile {
  std::string path;
  std::string name;
};

struct SendState {
  SendState(SendJob& send_job, SendFolder& send_folder) : job(send_job), folder(send_folder) {}

  SendJob& job;
  SendFolder& folder;
  /// What the mail carries: the packed archive alone, or every attachment.
  std::vector<std::string> attachments;
  /// The report as a file, which an upload carries whatever the mail does. Empty when it could
  /// not be written.
  std::string report_copy;
  /// The report copy is among the attachments, or packed into their archive.
  bool report_attached = false;
  /// The user cancelled the mail in the mail client: no fall-back follows.
  bool mail_cancelled = false;
  bool progress_open = false;
  int recipient = 0;
  int recipient_count = 0;

  const ModuleSettings& Settings() const { return job.settings; }
  SendEvents& Events() const { return *job.events; }
};

/// The name a file travels under, time-stamped when the options ask for it.
std::string TravelName(const SendState& state, const std::string& path);
std::vector<TravelFile> TravelFiles(const SendState& state, const std::vector<std::string>& paths);

// The sending-progress dialog, when the options show it; each does nothing while it is closed.
void OpenSendProgress(SendState& state);
void CloseSendProgress(SendState& state);
void ShowSendStatus(SendState& state, const std::string& text);
/// The status with "message label n/count: " before it, counting recipients.
void ShowSendProgressText(SendState& state, const std::string& text);
void SetSendProgress(SendState& state, int percent);
/// The bar for `done` of `total` steps of the current recipient's mail: each recipient takes an
/// equal share of the bar, so that it moves on through the whole send.
void SetRecipientProgress(SendState& state, long long done, long long total);
