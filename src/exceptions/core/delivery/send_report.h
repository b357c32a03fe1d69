#pragma once

// Sending a report: its files prepared in a folder of its own, then the e-mail step and the
// upload step, the result message and, after a failure, the clipboard copy and the kept archive.

#include <memory>

#include "exceptions/core/delivery/send_job.h"

/// The whole send, in the calling thread, inside the send lock. Never throws.
/// True when every configured way succeeded.
bool SendReport(SendJob& job);

/// SendReport, then the job's AfterSend, both inside the send lock, so that no other report is
/// sent while this one's program is ended or restarted. Never throws.
void SendReportAndFinish(SendJob& job);

/// With the option to send in the background, a thread of its own takes the job, sends it and
/// then calls its AfterSend: the result is true and the caller is done. Otherwise the report is
/// sent here and the result is false: the caller performs what AfterSend would.
bool StartSendThread(std::unique_ptr<SendJob> job);

/// Returns when no send runs in the background any more.
void WaitForSenders();
