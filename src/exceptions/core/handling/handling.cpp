#include "exceptions/core/handling/handling.h"

#include <atomic>

#include "exceptions/core/handling/report_steps.h"

namespace {

std::atomic<Handling*> in_progress = nullptr;
std::atomic<Section> section = Section::Start;
ReportSteps report_steps;

}  // namespace

Handling* HandlingInProgress() {
  return in_progress;
}

void SetHandlingInProgress(Handling* handling) {
  in_progress = handling;
}

const std::type_info* HandledExceptionType() {
  const Handling* const handling = in_progress;
  return handling ? handling->exception.type : nullptr;
}

void EnterSection(Section next) {
  section = next;
}

Section CurrentSection() {
  return section;
}

ReportSteps& HandlingReportSteps() {
  return report_steps;
}
