#pragma once

// Names in the debug information: a length byte and that many bytes. Before layout 500 the bytes
// are XORed with a one-byte key; from 500 on they are enciphered under the module's password, and
// from 502 a length byte with bit 7 set says that another name follows, to be joined with ".".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exceptions/support/codec/block_cipher.h"

class ByteReader;

inline constexpr size_t kMaxDebugNameLength = 255;

class DebugNameCodec {
 public:
  /// `password_valid` false: names are shown as "?" and the Base64 text of their stored bytes.
  DebugNameCodec(std::uint16_t version, std::string_view password, bool password_valid);

  std::uint16_t Version() const { return version_; }
  bool PasswordValid() const { return password_valid_; }

  /// Nothing when the name is cut off; a longer name than kMaxDebugNameLength is cut to it.
  std::optional<std::string> Read(ByteReader& reader) const;

  /// Moves past a name without deciphering it; false when it is cut off.
  bool Skip(ByteReader& reader) const;

  /// A longer name is cut to kMaxDebugNameLength, and parts beyond what one length byte holds
  /// are split off at a "." where the layout allows, else cut.
  void Write(std::string& bytes, std::string_view whole) const;

 private:
  std::string Decode(std::string_view stored) const;
  std::string Encode(std::string_view plain) const;

  std::uint16_t version_;
  bool password_valid_;
  CipherKey key_;
};
