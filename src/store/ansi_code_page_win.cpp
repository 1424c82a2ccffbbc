#include <windows.h>

#include "base/utf8.h"
#include "store/ansi_code_page.h"

namespace stw {
namespace {

// Callers never pass more than the 0x7FFFFFFF characters a file may hold.
std::u16string AnsiToUtf16(std::string_view ansi) {
  const int bytes = static_cast<int>(ansi.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(units), u'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, reinterpret_cast<wchar_t*>(wide.data()), units);
  return wide;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  if (IsAscii(ansi)) return std::string(ansi);
  return Utf16ToUtf8(AnsiToUtf16(ansi));
}

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  const std::u16string wide = Utf8ToUtf16(utf8);
  const auto* source = reinterpret_cast<const wchar_t*>(wide.data());
  const int units = static_cast<int>(wide.size());
  BOOL used_default = FALSE;
  const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, source, units, nullptr, 0, nullptr, &used_default);
  if (bytes <= 0 || used_default) return std::nullopt;
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, source, units, ansi.data(), bytes, nullptr, &used_default);
  // A code page may still map two characters to one byte; only an exact
  // round trip counts as representable.
  if (used_default || AnsiToUtf16(ansi) != wide) return std::nullopt;
  return ansi;
}

}  // namespace stw
