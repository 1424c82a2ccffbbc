/*
 * Carries text between the program's UTF-8 and the wide Windows calls. Widen and Narrow convert,
 * and the window, resource, drawing and command-line functions wrap system calls around them. No
 * state is kept between calls, and returned strings are copies.
 */
#include "base/wide_text_win.h"

#include <shellapi.h>

#include <algorithm>

#include "base/utf8.h"

namespace stw {

// wchar_t is a UTF-16 unit on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Widen(std::string_view utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  return std::wstring(units.begin(), units.end());
}

std::string Narrow(std::wstring_view wide) {
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

std::string WindowText(HWND window, std::size_t max_length) {
  // The limit counts UTF-16 units without the NUL: a caption of 12 units with a limit of 5 gets a
  // buffer of 6 and comes back as 5.
  const auto length = std::min(static_cast<std::size_t>(GetWindowTextLengthW(window)), max_length);
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

bool SetWindowTextUtf8(HWND window, std::string_view text) {
  return SetWindowTextW(window, Widen(text).c_str()) != FALSE;
}

std::string ResourceString(UINT id) {
  // With no buffer the call hands out the resource's own read-only text.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  // The length bounds the text, since string-table entries need not end in a NUL.
  return length > 0 && text ? Narrow(std::wstring_view(text, static_cast<std::size_t>(length))) : std::string();
}

int DrawTextUtf8(HDC dc, std::string_view text, RECT* rect, UINT format) {
  std::wstring wide = Widen(text);
  // DT_MODIFYSTRING may write up to four characters more.
  const int length = static_cast<int>(wide.size());
  // Grown only after the length was taken, so the spare units are not drawn; what DrawTextW writes
  // stays in this copy.
  wide.resize(wide.size() + 4, L'\0');
  return DrawTextW(dc, wide.data(), length, rect, format);
}

SIZE TextExtentUtf8(HDC dc, std::string_view text) {
  const std::wstring wide = Widen(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  if (!arguments) return result;
  for (int i = 1; i < count; ++i) result.push_back(Narrow(arguments[i]));
  // One block holds the array and its strings, so it is freed only after Narrow has copied them.
  LocalFree(arguments);
  return result;
}

}  // namespace stw
