#include "exceptions/core/report/report_values.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kGiB = 1ull << 30;

TEST(ReportValues, MemoryAndDiskPassWhat32BitsHold) {
  EXPECT_EQ(MemoryText(8 * kGiB), "8192 Mb");
  EXPECT_EQ(MemoryText(3 * 1048576 / 2), "2 Mb");
  EXPECT_EQ(DiskText(1000 * kGiB), "1000 Gb");
  EXPECT_EQ(DiskText(kGiB * 25 / 2), "12.5 Gb");
  EXPECT_EQ(DiskText(999'999'999'999), "931.32 Gb");
  EXPECT_EQ(DiskText(0), "0 Gb");
}

TEST(ReportValues, UpTime) {
  constexpr std::uint64_t s = 1000, m = 60 * s, h = 60 * m, d = 24 * h;
  const struct {
    std::uint64_t ms;
    const char* text;
  } cases[] = {
      {3 * d + 4 * h + 5 * m + 6 * s, "3 days, 4 hours, 5 minutes, 6 seconds"},
      {59 * s + 999, "0 minute, 59 seconds"},
      {d + m + s, "1 day, 1 minute, 1 second"},
      {2 * h, "2 hours, 0 minute, 0 second"},
      // Beyond the 49.7 days that a 32-bit tick count holds.
      {60 * d + 30 * s, "60 days, 0 minute, 30 seconds"},
  };
  for (const auto& test : cases) EXPECT_EQ(UpTimeText(test.ms), test.text) << test.ms;
}

TEST(ReportValues, SmallForms) {
  EXPECT_EQ(DisplayModeText(1280, 1024, 32), "1280 x 1024, 32 bit");
  EXPECT_EQ(ProcessorText("  Some CPU 3 GHz ", "V", "I"), "Some CPU 3 GHz");
  EXPECT_EQ(ProcessorText("", " Vendor ", " x86 Family 6 "), "Vendor - x86 Family 6");
  EXPECT_EQ(ProcessorText("", "Vendor", ""), "Vendor");
  EXPECT_EQ(ProcessorText("", "", "x86"), "Unknown processor");
  EXPECT_EQ(VersionNumberText(1, 2, 3, 40000), "1.2.3.40000");
  EXPECT_EQ(VersionNumberText(0, 0, 0, 0), "");
  EXPECT_EQ(ParametersText({"/L", "C:\\a b.bmp"}), "\"/L\" \"C:\\a b.bmp\"");
  EXPECT_EQ(CompleteMessage("Out of range"), "Out of range.");
  EXPECT_EQ(CompleteMessage("Done."), "Done.");
  EXPECT_EQ(CompleteMessage(""), "");
  EXPECT_EQ(CleanMessageText("a\tb\r\nc\x01\xE9"), "a b\r\nc \xE9");
}

TEST(ReportValues, NetworkColumnsPadAndJoinAdapters) {
  EXPECT_EQ(PaddedAddress("192.168.1.10"), "192.168.001.010");
  EXPECT_EQ(PaddedAddress(""), "000.000.000.000");

  const NetworkColumns one =
      NetworkColumnsOf({{"10.0.0.2", "255.0.0.0", "10.0.0.1", "10.0.0.53", std::nullopt, true}});
  EXPECT_EQ(one.ip_address, "010.000.000.002");
  EXPECT_EQ(one.dns2, "000.000.000.000");
  EXPECT_EQ(one.dhcp, "ON             ");

  const NetworkColumns two = NetworkColumnsOf(
      {{"10.0.0.2", "255.0.0.0", "", "1.1.1.1", "8.8.8.8", false},
       {"192.168.0.5", "255.255.255.0", "192.168.0.1", "9.9.9.9", std::nullopt, true}});
  EXPECT_EQ(two.ip_address, "010.000.000.002 - 192.168.000.005");
  EXPECT_EQ(two.gateway, "000.000.000.000 - 192.168.000.001");
  EXPECT_EQ(two.dns2, "008.008.008.008 - 000.000.000.000");
  EXPECT_EQ(two.dhcp, "OFF             - ON             ");
  EXPECT_EQ(NetworkColumnsOf({}).ip_address, "");
}

}  // namespace
