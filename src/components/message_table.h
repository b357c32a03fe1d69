#pragma once

// The components' tables of (message code, text).

#include <span>
#include <string>

struct MessageRow {
  int code;
  const char* text;
};

/// The text of the last row with the code; empty when no row has it.
inline std::string MessageText(std::span<const MessageRow> table, int code) {
  std::string text;
  for (const MessageRow& row : table) {
    if (row.code == code) text = row.text;
  }
  return text;
}
