#pragma once
// PNG through the Windows Imaging Component. Each call enters a COM
// apartment for its own length, so any thread may call.

#include <optional>
#include <string>
#include <string_view>

#include "picture/rgba.h"

namespace stw {

// Nothing when the picture is empty, over the cap, or the encoder fails.
// An opaque picture is written without an alpha channel.
std::optional<std::string> EncodePng(const Rgba& picture);

// Nothing for bytes that are no PNG, whose header announces a picture over
// the cap (checked before the decoder sees them), or that fail to decode.
std::optional<Rgba> DecodePng(std::string_view png);

}  // namespace stw
