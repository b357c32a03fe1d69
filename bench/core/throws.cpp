// The baseline and the cost of a caught throw, with the exception library started or not:
//
//   throws COUNT [--library]   prints the mean time of one throw and catch in microseconds

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exceptions/core/handling/library_unit.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/units.h"

namespace {

int count = 0;

[[gnu::noinline]] void Throw(int round) {
  throw Exception("caught on purpose " + std::to_string(round));
}

void Measure() {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  int caught = 0;
  for (int round = 0; round < count; ++round) {
    try {
      Throw(round);
    } catch (const Exception&) {
      ++caught;
    }
  }
  QueryPerformanceCounter(&end);
  const double microseconds =
      double(end.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart) / count;
  std::printf("%.3f %d\n", microseconds, caught);
  std::fflush(stdout);
}

void Nothing() {}

Unit with_library[] = {{OstrelLogUnitStart, OstrelLogUnitStop}};
Unit without_library[] = {{Nothing, Nothing}};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  count = std::atoi(argv[1]);
  if (count <= 0) return 2;
  if (argc > 2 && std::strcmp(argv[2], "--library") == 0) {
    RunProgram(with_library, Measure);
  } else {
    RunProgram(without_library, Measure);
  }
}
