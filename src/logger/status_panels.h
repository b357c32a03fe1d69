#pragma once

// The status bar of the log window: captions beside the counters that they name.

inline constexpr int kStatePanel = 2;
inline constexpr int kCharCountPanel = 14;
/// Says when the log window is full.
inline constexpr int kNoticePanel = 15;

struct StatusPanel {
  const char* text;  // until the first update
  int width;         // in pixels of a screen of 96 to the inch
};

/// The panels fill no more than the window's first size, whose client area is 725 pixels wide.

inline constexpr StatusPanel kStatusPanels[] = {
    {" ", 2},         {"Srvr", 30},   {"Unknown", 64},  {"Rcvd", 36},
    {"<Rcvd>", 50},   {"Screen", 48}, {"<ScrCnt>", 50}, {"File", 28},
    {"<FilCnt>", 50}, {"MyLog", 45},  {"<MyLog>", 50},  {"SkipSusp", 62},
    {"<Susp>", 50},   {"#Chars", 50}, {"<Info>", 50},   {" ", 50},
};
