// Whatever escapes a window procedure or start-up is shown in a message box
// titled "Stashwick", and the program goes on or ends in order.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "framework/app_win.h"
#include "base/invalid_argument.h"
#include "framework/window_win.h"
#include "message_box_watcher.h"

namespace stw {
namespace {

// One thing to throw and the exact text the message box must then show; `name` only labels a
// failure.
struct Escape {
  const char* name;
  std::function<void()> raise;
  std::string message;
};

const std::string kUnexpected = "An unexpected error ended the operation.";

// The what() text follows the general sentence after a blank line for a length_error, while the
// next two have messages of their own. A thrown int carries no text, so the general sentence
// stands alone.
std::vector<Escape> Escapes() {
  return {
      {"length_error", [] { throw std::length_error("vector::reserve"); }, kUnexpected + "\n\nvector::reserve"},
      {"bad_alloc", [] { throw std::bad_alloc(); }, "Out of memory."},
      {"invalid argument", [] { throw InvalidArgumentError(); }, "Encountered an improper argument."},
      {"not an exception class", [] { throw 42; }, kUnexpected},
  };
}

class ThrowingWindow : public Window {
 public:
  std::function<void()> raise;
  int handled = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_USER) {
      // Counted before the throw, so messages that end in an exception are included; the 1
      // returned below is reached only when nothing is thrown.
      ++handled;
      if (raise) raise();
      return 1;
    }
    return DefaultProc(message, wparam, lparam);
  }
};

TEST(ExceptionBoundaryTest, WhatEscapesAWindowProcedureIsShownAndTheWindowGoesOn) {
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwThrowingWindow";
  ASSERT_TRUE(Window::RegisterWindowClass(wc));
  ThrowingWindow window;
  ASSERT_TRUE(window.Create(0, "StwThrowingWindow", "thrower", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
  for (const Escape& escape : Escapes()) {
    SCOPED_TRACE(escape.name);
    window.raise = escape.raise;
    // Must exist before the message is sent: the box blocks this thread until the watcher's thread
    // answers it.
    MessageBoxWatcher watcher(IDOK, 8000);
    EXPECT_EQ(SendMessageA(window.hwnd(), WM_USER, 0, 0), 0);
    EXPECT_TRUE(watcher.Seen());
    // The box may show its line breaks as CR LF.
    std::string shown = watcher.Text();
    std::erase(shown, '\r');
    EXPECT_EQ(shown, escape.message);
  }
  window.raise = nullptr;
  EXPECT_EQ(SendMessageA(window.hwnd(), WM_USER, 0, 0), 1);
  // Four messages that threw and one that did not, all handled by the same window.
  EXPECT_EQ(window.handled, 5);
}

class ThrowingApp : public Application {
 public:
  std::function<void()> raise;
  bool InitInstance() override {
    // Must be set before Run, as it is called without a check.
    raise();
    return true;
  }
};

TEST(ExceptionBoundaryTest, WhatEscapesStartUpIsShownAndTheProgramEndsInOrder) {
  for (const Escape& escape : Escapes()) {
    SCOPED_TRACE(escape.name);
    ThrowingApp app;
    app.raise = escape.raise;
    MessageBoxWatcher watcher(IDOK, 8000);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(watcher.Seen());
  }
}

}  // namespace
}  // namespace stw
