#include "exceptions/support/net/multipart.h"

#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kBoundaryLead = "---------------------------";
constexpr int kBoundaryGroups = 3;
constexpr std::uint32_t kGroupValues = 65535;  // a group is 0 to 65534

bool Carries(std::string_view text, std::string_view boundary) {
  return text.find(boundary) != std::string_view::npos;
}

bool AnyCarries(std::string_view boundary, std::span<const FormField> fields,
                std::span<const FormFile> files) {
  for (const FormField& field : fields) {
    if (Carries(QuotedFormName(field.name), boundary) || Carries(field.value, boundary)) {
      return true;
    }
  }
  for (const FormFile& file : files) {
    if (Carries(QuotedFormName(file.name), boundary) || Carries(file.content, boundary)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string QuotedFormName(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size());
  for (const char c : name) {
    switch (c) {
      case '"':
        quoted += "%22";
        break;
      case '\r':
        quoted += "%0D";
        break;
      case '\n':
        quoted += "%0A";
        break;
      default:
        quoted += c;
    }
  }
  return quoted;
}

std::string MakeBoundary(FunctionRef<std::uint32_t()> draw, std::span<const FormField> fields,
                         std::span<const FormFile> files) {
  for (;;) {
    std::string boundary(kBoundaryLead);
    for (int group = 0; group < kBoundaryGroups; ++group) {
      boundary += IntToHex(draw() % kGroupValues, 4);
    }
    if (!AnyCarries(boundary, fields, files)) return boundary;
  }
}

std::string BuildMultipartBody(std::string_view boundary, std::span<const FormField> fields,
                               std::span<const FormFile> files) {
  const std::string b(boundary);
  std::string body;
  for (const FormField& field : fields) {
    body += Format("--%s\r\nContent-Disposition: form-data; name=\"%s\";\r\n\r\n", b.c_str(),
                   QuotedFormName(field.name).c_str());
    body += field.value;
    body += kCrLf;
  }
  for (const FormFile& file : files) {
    body += Format(
        "--%s\r\nContent-Disposition: form-data; name=\"ol_upload_file_%zu\"; "
        "filename=\"%s\";\r\nContent-Type: application/octet-stream\r\n\r\n",
        b.c_str(), file.index, QuotedFormName(file.name).c_str());
    body += file.content;
    body += kCrLf;
  }
  body += "--" + b + "--" + kCrLf;
  return body;
}
