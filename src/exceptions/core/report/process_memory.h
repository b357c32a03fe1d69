#pragma once

#include "exceptions/core/report/stack_scan.h"

/// This process's memory as a scan reads it: behind the readability test, through import stubs,
/// with faults caught.
const ScanMemory& ProcessMemory();
