#pragma once
// Where the program's UTF-8 text meets the system: every text that reaches a
// window, a device context, the shell or a file name passes through these
// and a wide (W) call, so that text in any script arrives whole.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace stw {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The text of a window (a caption, an edit control's contents), whole or its
// first `max_length` UTF-16 units, and setting it.
std::string WindowText(HWND window, std::size_t max_length = std::string::npos);
bool SetWindowTextUtf8(HWND window, std::string_view text);

// A string-table entry of the program's module ("" when there is none).
std::string ResourceString(UINT id);

// DrawTextW and GetTextExtentPoint32W over UTF-8 text.
int DrawTextUtf8(HDC dc, std::string_view text, RECT* rect, UINT format);
SIZE TextExtentUtf8(HDC dc, std::string_view text);

// The process's arguments without its own name, read from the wide command
// line so that a path in any script arrives whole.
std::vector<std::string> CommandLineArguments();

}  // namespace stw
