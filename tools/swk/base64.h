#pragma once
// Base64 (RFC 4648, with padding): how the JSON of a collection carries
// bytes that are no text, pictures and clipboard formats.

#include <optional>
#include <string>
#include <string_view>

namespace stw::swk {

std::string EncodeBase64(std::string_view bytes);
// Nothing unless `text` is canonical base64: only the alphabet, padded to
// whole groups of four, no bits left over.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace stw::swk
