#include "framework/message_box_win.h"

#include "framework/invalid_argument.h"
#include "framework/wide_text_win.h"

namespace stw {
namespace {

constexpr UINT kAppTitleStringId = 57344;

}  // namespace

const std::string& AppTitle() {
  static const std::string title = [] {
    char buffer[256];
    int length = LoadStringA(GetModuleHandleA(nullptr), kAppTitleStringId, buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, length) : std::string("Stashwick");
  }();
  return title;
}

int ShowMessage(HWND owner, const std::string& text, UINT type) {
  return MessageBoxW(owner, Widen(text).c_str(), Widen(AppTitle()).c_str(), type);
}

void ReportInvalidArgument(HWND owner) { ShowMessage(owner, InvalidArgumentError().what(), MB_OK | MB_ICONSTOP); }

}  // namespace stw
