#pragma once

#include <string>
#include <string_view>

/// An upload address as a warning may show it: without the user name and password that it may
/// carry before the host. Everything up to the last "@" goes, as a password may hold any
/// character.
std::string AddressWithoutLogin(std::string_view url);
