#pragma once

/// Puts the report builder's steps into the handling routine: call stacks, report text, and the
/// report log with its duplicate check. Called by the library's start-up.
void InstallReportSteps();
