#pragma once

// The packed attachments that are kept beside the program after a failed send, and how many of
// them stay.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kFailureCopiesKept = 10;

/// Whether a file name is one of ours: "CompressFiles" ... ".tgz", in any letter case.
bool IsFailureCopyName(std::string_view name);

/// Of the names in a folder, ours that go so that the `keep` whose names sort last stay.
std::vector<std::string> FailureCopiesToDelete(std::vector<std::string> names,
                                               size_t keep = kFailureCopiesKept);

/// `name` when `taken` says it is free, else the first free of base "_2" extension, "_3" ...,
/// which sort after it.
std::string FreeCopyName(const std::string& name,
                         const std::function<bool(const std::string&)>& taken);
