/*
 * Shows message boxes under one title and turns an escaped exception into such a box.
 */
#include "framework/message_box_win.h"

#include <exception>
#include <new>

#include "base/invalid_argument.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

constexpr UINT kAppTitleStringId = 57344;

}  // namespace

const std::string& AppTitle() {
  // Read once, on the first call, and kept for the rest of the run.
  static const std::string title = [] {
    std::string text = ResourceString(kAppTitleStringId);
    return text.empty() ? std::string("Stashwick") : text;
  }();
  return title;
}

int ShowMessage(HWND owner, const std::string& text, UINT type) {
  return MessageBoxW(owner, Widen(text).c_str(), Widen(AppTitle()).c_str(), type);
}

void ReportInvalidArgument(HWND owner) { ShowMessage(owner, InvalidArgumentError().what(), MB_OK | MB_ICONSTOP); }

// Must be called while an exception is being handled: the bare throw raises it again to sort it by
// type, and with none active would end the program. The specific types come before std::exception,
// which would otherwise catch std::bad_alloc too. The outer catch covers failures while the text
// is built.
void ReportCurrentException(HWND owner) noexcept {
  constexpr wchar_t kUnexpected[] = L"An unexpected error ended the operation.";
  try {
    try {
      throw;
    } catch (const InvalidArgumentError&) {
      ReportInvalidArgument(owner);
    } catch (const std::bad_alloc&) {
      ShowMessage(owner, "Out of memory.", MB_OK | MB_ICONSTOP);
    } catch (const std::exception& error) {
      ShowMessage(owner, Narrow(kUnexpected) + "\n\n" + error.what(), MB_OK | MB_ICONSTOP);
    } catch (...) {
      ShowMessage(owner, Narrow(kUnexpected), MB_OK | MB_ICONSTOP);
    }
  } catch (...) {
    // Too little memory left even for the message's text.
    MessageBoxW(owner, kUnexpected, L"Stashwick", MB_OK | MB_ICONSTOP);
  }
}

}  // namespace stw
