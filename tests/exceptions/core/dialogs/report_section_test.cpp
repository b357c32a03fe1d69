#include "exceptions/core/dialogs/report_section.h"

#include <gtest/gtest.h>

namespace {

// As the report has them: every line ended, and an empty line between the general section
// and the rest.
constexpr char kGeneral[] =
    "Application: capture 1.0\r\n1. General:\r\n-----------\r\n1.1 Date : today\r\n";
constexpr char kBody[] = "Call Stack Information:\r\n...\r\n";

ReportSectionTexts Report() {
  return {std::string(kGeneral) + "\r\n" + kBody, kGeneral};
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ReportSection, GoesAfterTheGeneralSectionWhichThenHoldsIt) {
  ReportSectionTexts texts = Report();
  InsertReportSection(texts, 6, "Other Information", "Zoom: 100 %");
  InsertReportSection(texts, 7, "Steps to reproduce", "open a broken bitmap");

  // Each section after the one before, set apart by an empty line, and the body after them all.
  // Fields are numbered after their section's number.
  EXPECT_EQ(texts.report.rfind(std::string(kGeneral) + "\r\nOther Information:\r\n", 0), 0u);
  EXPECT_NE(texts.report.find("7.1 : Zoom: 100 %\r\n\r\nSteps to reproduce:\r\n"),
            std::string::npos);
  EXPECT_TRUE(EndsWith(texts.report, std::string("8.1 : open a broken bitmap\r\n\r\n") + kBody));
  // The General page shows both sections, up to the empty line before the body.
  EXPECT_EQ(texts.general, texts.report.substr(0, texts.general.size()));
  EXPECT_TRUE(EndsWith(texts.general, "open a broken bitmap\r\n"));
  EXPECT_EQ(texts.report.substr(texts.general.size()), std::string("\r\n") + kBody);
}

TEST(ReportSection, AnEmptyTextAddsNothing) {
  ReportSectionTexts texts = Report();
  InsertReportSection(texts, 7, "Steps to reproduce", "");
  EXPECT_EQ(texts.report, Report().report);
  EXPECT_EQ(texts.general, kGeneral);
}

}  // namespace
