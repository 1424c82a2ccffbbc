// Away from Windows the ANSI code page is taken to be Windows-1252, the
// code page of the program's own texts.
#include "base/utf8.h"
#include "store/ansi_code_page.h"
#include "store/windows_1252.h"

namespace stw {

std::string AnsiToUtf8(std::string_view ansi) {
  if (IsAscii(ansi)) return std::string(ansi);
  std::string utf8;
  utf8.reserve(ansi.size() + ansi.size() / 2);
  for (char byte : ansi) AppendUtf8(utf8, Windows1252ToUnicode(static_cast<unsigned char>(byte)));
  return utf8;
}

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string ansi;
  ansi.reserve(utf8.size());
  while (!utf8.empty()) {
    const std::optional<unsigned char> byte = UnicodeToWindows1252(NextCharacter(utf8));
    if (!byte) return std::nullopt;
    ansi.push_back(static_cast<char>(*byte));
  }
  return ansi;
}

}  // namespace stw
