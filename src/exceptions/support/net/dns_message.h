#pragma once

// Mail-exchanger queries and replies of the domain name system, as they travel in one datagram.
// Positions count from 0. Every reader keeps within the reply it is given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The domain of a mail address: what follows its first "@", or the whole text without one.
std::string MailDomain(std::string_view address);

/// A standard query with recursion desired for the MX records of `domain`. Empty when the domain
/// cannot be written as a name: an empty label, a label longer than 63 bytes or a name longer
/// than 255 bytes. One final "." (the root) is allowed.
std::string BuildMxQuery(std::string_view domain, std::uint16_t id);

/// The name that starts at `position`, its labels joined by "." and compression pointers
/// followed; `position` then lies after the name as it stands there. Nullopt for a name that runs
/// past the reply, uses a reserved label type, points anywhere but backwards or grows beyond 255
/// bytes; `position` is then unchanged. The root name is the empty text.
std::optional<std::string> ReadName(std::string_view reply, std::size_t& position);

/// ReadName, with the empty text for a name that cannot be read.
std::string DecodeName(std::string_view reply, std::size_t& position);

/// Whether a datagram is a reply to the query `id` (of any outcome).
bool AnswersQuery(std::string_view reply, std::uint16_t id);

/// The exchanges that the MX records in the answers of a reply to the query `id` name, lowest
/// preference first (records of equal preference in their order). None unless the reply answers
/// that query without error and every record up to the last MX record can be read.
std::vector<std::string> ParseMxAnswer(std::string_view reply, std::uint16_t id);
