#include "exceptions/support/net/watched_upload.h"

#include <mutex>
#include <utility>

#include "platform/runtime/thread.h"

/// Runs the steps; frees itself, and its share of the run, when they end.
class UploadThread : public TThread {
 public:
  UploadThread(std::shared_ptr<UploadRun> run, UploadSteps steps)
      : run_(std::move(run)), steps_(std::move(steps)) {
    SetFreeOnTerminate(true);
  }

 protected:
  void Execute() override {
    std::int32_t result = 0;
    std::string error_text;
    std::exception_ptr failure;
    try {
      result = steps_(*run_, error_text);
    } catch (...) {
      failure = std::current_exception();
    }
    std::scoped_lock lock(run_->lock_);
    run_->result_ = result;
    run_->error_text_ = std::move(error_text);
    run_->failure_ = failure;
    run_->done_ = true;
    SetEvent(run_->changed_.get());
  }

 private:
  std::shared_ptr<UploadRun> run_;
  UploadSteps steps_;
};

/// The caller's side: starts the steps and waits for them while the server is heard of.
class UploadWatch {
 public:
  static std::int32_t Run(DWORD silence_ms, const UploadProgress& progress,
                          const UploadSteps& steps, std::string& error_text) {
    auto run = std::make_shared<UploadRun>();
    if (!run->api_.Load()) return kUploadNoWinInet;
    run->session_ = run->api_.OpenSession();
    if (!run->session_) return static_cast<std::int32_t>(GetLastError());
    run->progress_ = &progress;

    auto* thread = new UploadThread(run, steps);
    try {
      thread->Resume();
    } catch (...) {
      delete thread;
      run->api_.InternetCloseHandle(run->session_);
      throw;
    }
    const bool ended = UploadWatch::WaitForSteps(*run, silence_ms);
    run->api_.InternetCloseHandle(run->session_);
    if (!ended) {
      error_text = run->api_.ErrorText(ERROR_INTERNET_TIMEOUT);
      return ERROR_INTERNET_TIMEOUT;
    }
    if (run->failure_) std::rethrow_exception(run->failure_);
    error_text = std::move(run->error_text_);
    return run->result_;
  }

  /// True when the steps ended, false when the server kept silent for `silence_ms` first.
  static bool WaitForSteps(UploadRun& run, DWORD silence_ms) {
    for (;;) {
      unsigned heard = 0;
      {
        std::scoped_lock lock(run.lock_);
        if (run.done_) return true;
        heard = run.heard_;
      }
      if (WaitForSingleObject(run.changed_.get(), silence_ms) == WAIT_OBJECT_0) continue;
      std::scoped_lock lock(run.lock_);
      if (run.done_) return true;
      if (run.heard_ == heard) {
        run.abandoned_ = true;
        return false;
      }
    }
  }
};

void UploadRun::Heard() {
  std::scoped_lock lock(lock_);
  ++heard_;
  SetEvent(changed_.get());
}

void UploadRun::Tell(UploadStage stage, std::int32_t total, std::int32_t done) {
  std::scoped_lock lock(lock_);
  if (!abandoned_ && progress_ && *progress_) (*progress_)(stage, total, done);
  ++heard_;
  SetEvent(changed_.get());
}

std::int32_t RunWatchedUpload(DWORD silence_ms, const UploadProgress& progress,
                              const UploadSteps& steps, std::string& error_text) {
  return UploadWatch::Run(silence_ms, progress, steps, error_text);
}
