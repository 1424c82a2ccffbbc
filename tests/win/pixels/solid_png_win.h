#pragma once
// Pictures made for the tests, encoded as the collection keeps them.

#include <windows.h>

#include <cstdint>
#include <string>

namespace stw::test {

// A PNG of `width` x `height` pixels of one colour, `alpha` opaque.
std::string SolidPng(int width, int height, COLORREF colour, std::uint8_t alpha = 255);

}  // namespace stw::test
