/*
 * Turns bytes into base64 text and back, three bytes to four characters, passing each group
 * through a 24-bit integer with its first byte highest. Both directions share one alphabet, which
 * the decoder reads through a reverse table built at compile time. Decoding stops at the first bad
 * group and returns nothing, not the bytes decoded so far.
 */
#include "base64.h"

#include <array>
#include <cstdint>

namespace stw::swk {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Alphabet indexes end at 63, so this value cannot be mistaken for one.
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeValues() {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  return values;
}
constexpr std::array<std::uint8_t, 256> kValues = MakeValues();

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = group << 8 | (k < taken ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    // Taken bytes fill taken + 1 characters and the rest is padding: the single byte 0x41 makes
    // group 0x410000, whose first two sextets are both 16, giving "QQ==".
    for (std::size_t k = 0; k < 4; ++k) text.push_back(k <= taken ? kAlphabet[group >> (18 - 6 * k) & 0x3F] : '=');
  }
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only at the end of the last group. An '=' anywhere else is looked up in the
    // table like other characters and rejected there.
    const std::size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::uint8_t value = k < 4 - padding ? kValues[static_cast<unsigned char>(text[i + k])] : 0;
      if (value == kNotInAlphabet) return std::nullopt;
      group = group << 6 | value;
    }
    const std::size_t kept = 3 - padding;
    // Bits the padding stands for must be zero, or two texts would give one result.
    if ((group & ((1u << (8 * padding)) - 1)) != 0) return std::nullopt;
    for (std::size_t k = 0; k < kept; ++k) bytes.push_back(static_cast<char>(group >> (16 - 8 * k) & 0xFF));
  }
  return bytes;
}

}  // namespace stw::swk
