// Away from Windows the ANSI code page is taken to be Windows-1252, the
// code page of the program's own texts.
#include "store/ansi_code_page.h"

#include "store/windows_1252.h"

namespace stw {

std::string WideToAnsi(std::u16string_view wide) {
  std::string ansi;
  ansi.reserve(wide.size());
  for (char16_t unit : wide) ansi.push_back(static_cast<char>(UnicodeToWindows1252(unit).value_or('?')));
  return ansi;
}

}  // namespace stw
