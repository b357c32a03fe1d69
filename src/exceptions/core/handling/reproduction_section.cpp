#include "exceptions/core/handling/reproduction_section.h"

#include "exceptions/core/dialogs/report_section.h"

namespace {

// Numbered after the general section and the program's own data.
constexpr int kReproductionSection = 7;

}  // namespace

void AddReproductionSection(std::string& report, std::string& general,
                            const ModuleSettings& settings, const std::string& steps) {
  ReportSectionTexts texts{std::move(report), std::move(general)};
  InsertReportSection(texts, kReproductionSection, settings.Text(TextId::ReproduceCaption), steps);
  report = std::move(texts.report);
  general = std::move(texts.general);
}
