#pragma once

// Typed settings under HKEY_CURRENT_USER. Key paths start with a backslash
// ("\Software\Kelmar\ZrLogger"); readers and writers ignore one trailing backslash.
//
// Readers look in the key first, then under kFallbackKey, and give the default when neither holds
// the value. No failure leaves a reader or writer: it is shown in the error box, after which a
// reader gives its default. Each call opens and closes its own key.

#include <string>

/// Read, never written.
inline constexpr char kFallbackKey[] = "\\Software\\Kelmar\\Vantrel";

/// Stored as a REG_DWORD; any value but 0 reads as true.
bool GetRegBoolean(const std::string& key, const std::string& name, bool default_value);
/// Stored as a REG_SZ; an expandable string reads as its raw text.
std::string GetRegString(const std::string& key, const std::string& name,
                         const std::string& default_value);
/// Stored as a REG_DWORD.
int GetRegInteger(const std::string& key, const std::string& name, int default_value);

/// Writers create the key, and what is missing above it.
void PutRegBoolean(const std::string& key, const std::string& name, bool value);
void PutRegString(const std::string& key, const std::string& name, const std::string& value);
void PutRegInteger(const std::string& key, const std::string& name, int value);

/// Whether the key, or its sub-key when `sub_key` is not empty, exists. The path is taken as
/// given. Unlike the others, it lets a failure through.
bool RegKeyExists(const std::string& key, const std::string& sub_key = "");
