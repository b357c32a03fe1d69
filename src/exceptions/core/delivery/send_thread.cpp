#include <windows.h>

#include <atomic>
#include <memory>

#include "exceptions/core/delivery/send_report.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/thread.h"

namespace {

std::atomic<int> senders_running = 0;

/// Sends one report in the background; it owns the report and frees itself at its end.
class TSendThread : public TThread {
 public:
  explicit TSendThread(std::unique_ptr<SendJob> job) : job_(std::move(job)) { ++senders_running; }
  ~TSendThread() override { --senders_running; }

  SendJob& Job() { return *job_; }

 protected:
  void Execute() override { SendReportAndFinish(*job_); }

 private:
  std::unique_ptr<SendJob> job_;
};

}  // namespace

bool StartSendThread(std::unique_ptr<SendJob> job) {
  if (!job->settings.SendOptions.Has(SendOption::SendInBackground)) {
    SendReport(*job);
    return false;
  }
  auto* thread = new TSendThread(std::move(job));
  thread->SetFreeOnTerminate(true);
  thread->SetPriority(THREAD_PRIORITY_HIGHEST);
  try {
    thread->Resume();
    return true;
  } catch (const Exception&) {
    // No thread to be had: the report goes from here.
    SendReport(thread->Job());
    delete thread;
    return false;
  }
}

void WaitForSenders() {
  while (senders_running > 0) Sleep(10);
}
