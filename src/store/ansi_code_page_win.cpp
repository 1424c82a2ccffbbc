#include "store/ansi_code_page.h"

#include <windows.h>

namespace stw {

std::string WideToAnsi(std::u16string_view wide) {
  if (wide.empty()) return {};
  // Callers never pass more than the 0x7FFFFFFF characters a file may hold.
  const int units = static_cast<int>(wide.size());
  const auto* source = reinterpret_cast<const wchar_t*>(wide.data());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, source, units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string(wide.size(), '?');
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, source, units, ansi.data(), bytes, nullptr, nullptr);
  return ansi;
}

}  // namespace stw
