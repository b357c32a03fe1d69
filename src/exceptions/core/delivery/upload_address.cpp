#include "exceptions/core/delivery/upload_address.h"

namespace {

constexpr std::string_view kSchemeEnd = "://";

}  // namespace

std::string AddressWithoutLogin(std::string_view url) {
  const size_t at = url.rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  const size_t scheme_end = url.find(kSchemeEnd);
  const size_t login_start =
      scheme_end != std::string_view::npos && scheme_end < at ? scheme_end + kSchemeEnd.size() : 0;
  return std::string(url.substr(0, login_start)) + std::string(url.substr(at + 1));
}
