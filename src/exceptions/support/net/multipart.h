#pragma once

// The body of a multipart/form-data upload: text fields, then files.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/function_ref.h"

struct FormField {
  std::string name;
  std::string value;
};

struct FormFile {
  std::size_t index;  // numbers the field "ol_upload_file_<index>"
  std::string name;   // the file name that the server is told
  std::string content;
};

/// A name as it may stand between the quotes of a Content-Disposition parameter: a double quote,
/// CR and LF become %22, %0D and %0A, so that no name can end its header or start a part.
std::string QuotedFormName(std::string_view name);

/// 27 dashes and three groups of four upper-case hexadecimal digits, each group `draw() % 65535`.
/// Drawn again until the boundary occurs in none of the texts that the body will carry.
std::string MakeBoundary(FunctionRef<std::uint32_t()> draw, std::span<const FormField> fields,
                         std::span<const FormFile> files);

std::string BuildMultipartBody(std::string_view boundary, std::span<const FormField> fields,
                               std::span<const FormFile> files);
