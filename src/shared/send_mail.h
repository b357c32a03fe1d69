#pragma once

#include <string>

struct ProductVersion {
  std::string product;
  std::string version;  // "a.b.d" of file version a.b.c.d
};

/// The running program's product name and version. Never fails: what could not be read is empty.
ProductVersion GetVersionInfo();

/// Opens the user's mail program with a new message to `address`: the subject is the product,
/// version and local time, the body the first 1900 characters of `body`. A mail program that
/// cannot be started is reported in a message box: false.
bool SendMail(const std::string& body, const std::string& address);
