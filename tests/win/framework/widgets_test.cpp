/*
 * Drives the tab strip, the balloon tooltip and the icon button as real windows and checks what
 * they send back to their parent. A host window reflects messages to its children, records the
 * notifications that reach its own code, and answers with values a test has set beforehand. The
 * fixtures stack: a base one creates the host, and the others add the widget under test and
 * helpers that play the user. Input sent as messages is handled before the call returns, while
 * tests that depend on timers, posted messages or painting pump the queue first. Some checks read
 * pixels or move the real cursor, so the host has to be visible.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/balloon_tooltip_win.h"
#include "framework/handles_win.h"
#include "framework/icon_button_win.h"
#include "framework/reflect_win.h"
#include "framework/tab_strip_win.h"
#include "screen_pixels_win.h"

namespace stw {
namespace {

// Delivers timers, posted messages and paints for the given time. It runs to the deadline even
// when the queue is empty, so Pump(300) costs a test at least 300 ms. The steady clock keeps a
// change of the system time from stretching or cutting the wait.
void Pump(int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  MSG msg;
  while (std::chrono::steady_clock::now() < until) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Gives up the processor between drains of the queue, so that waiting does not spin.
    Sleep(5);
  }
}

// One notification of the tab strip, copied so that a test can look at it after the call has
// ended. An absent text is kept apart from an empty one: a right click beside the tabs gives
// nullopt, an emptied label gives "".
struct TabEvent {
  UINT code;
  int item;
  std::optional<std::string> text;
  LPARAM data;
  POINT point;
};

// One question of the tooltip to its parent. The point is the one the tooltip proposed, before the
// host added its offset.
struct TipEvent {
  HWND tool;
  POINT point;
};

// The parent of the widgets: reflects what they send back, records what
// reaches it, and answers as a test tells it to.
class HostWindow : public Window {
 public:
  HWND tabs = nullptr;
  std::vector<TabEvent> tab_events;
  std::vector<TipEvent> tip_events;
  std::vector<WPARAM> commands;
  // The answer to kTabLabelUpdate: 0 lets the strip take the new label, 1 makes it keep the old
  // one.
  LRESULT label_edit_result = 0;
  std::string tip_text;
  // Shared with the tooltip, so a test can compare the address the tooltip shows with this one.
  std::shared_ptr<const DibPicture> tip_picture;
  POINT tip_offset{0, 0};

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    LRESULT result = 0;
    // Reflection comes first: a message that it handles ends here and never reaches the records
    // below.
    if (ReflectToChild(message, wparam, lparam, &result)) return result;
    if (message == WM_COMMAND) {
      commands.push_back(wparam);
      return 0;
    }
    if (message == WM_NOTIFY) {
      // Each WM_NOTIFY structure begins with an NMHDR, so the code can be read before it is known
      // which larger structure follows.
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->code == kTooltipBeforeShow) {
        const auto* tip = reinterpret_cast<const TooltipDisplayNotify*>(lparam);
        // Must come before the offset is added below, because the point is changed in place and
        // the record would otherwise hold the moved one.
        tip_events.push_back({tip->hwndTool, *tip->pt});
        // The answer travels back through the structure the notification points to, not through
        // the return value. An empty tip_text means that no tip shows.
        tip->ti->text = tip_text;
        tip->ti->picture = tip_picture;
        tip->pt->x += tip_offset.x;
        tip->pt->y += tip_offset.y;
        return 0;
      }
      // Lets only the tab strip through, since the cast below is valid for its notifications
      // alone. In fixtures without a strip tabs stays null, so a notification that names a sender
      // window stops here.
      if (header->hwndFrom != tabs) return 0;
      const auto* tab = reinterpret_cast<const TabStripNotify*>(lparam);
      tab_events.push_back({header->code, tab->nItem,
                            tab->pszText ? std::optional<std::string>(tab->pszText) : std::nullopt, tab->lParam,
                            tab->ptHit});
      return header->code == kTabLabelUpdate ? label_edit_result : 0;
    }
    return DefaultProc(message, wparam, lparam);
  }
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwWidgetHost";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A class brush may be a system colour number plus one; the one keeps colour 0 apart from a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // SetUp runs before each test, so when several tests share a process this has to succeed for a
    // class that is already registered.
    ASSERT_TRUE(Window::RegisterWindowClass(wc));
    ASSERT_TRUE(host_.Create(0, "StwWidgetHost", "widgets", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420, 300,
                             nullptr, nullptr));
  }

  // Presses and releases at a point in client coordinates. Both messages are sent, not posted, so
  // the host has recorded the outcome when this returns. The release carries no MK_LBUTTON,
  // because the button is already up by then.
  void Click(HWND window, POINT p) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }

  // Being in the base class, the host is built before the widgets of the derived fixtures and
  // destroyed after them.
  HostWindow host_;
};

class TabStripTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The width of 400 is the base of the button positions in the tests: each button takes 16
    // pixels, counted from the right edge.
    ASSERT_TRUE(tabs_.Create(host_.hwnd(), 32769, RECT{0, 0, 400, 22}, kTabCloseButton | kTabAutoHideScrollButtons));
    // Without this the host drops the strip's notifications, as it compares their sender with this
    // handle.
    host_.tabs = tabs_.hwnd();
    // The item data equals the index here, so a test can tell from the data which tab an event is
    // about.
    tabs_.InsertItem(0, "Texts Clipboard", 0);
    tabs_.InsertItem(1, "Files Clipboard", 1);
    tabs_.InsertItem(2, "Third", 2);
    tabs_.SetCurSel(0);
  }

  // The middle of a tab in client coordinates, fit for Click. The tab must be in view: GetItemRect
  // fails for one that is scrolled out, and that fails the test.
  POINT TabCentre(int index) {
    RECT rect{};
    EXPECT_TRUE(tabs_.GetItemRect(index, &rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  TabStrip tabs_;
};

TEST_F(TabStripTest, SelectingByMouseNotifiesButSetCurSelDoesNot) {
  // Inserting the tabs and calling SetCurSel in SetUp must have sent nothing, or the counts below
  // would be off.
  EXPECT_TRUE(host_.tab_events.empty());
  const POINT p = TabCentre(1);
  Click(tabs_.hwnd(), p);
  // One click on another tab gives two events in this order: the selection change, then the click.
  ASSERT_EQ(host_.tab_events.size(), 2u);
  EXPECT_EQ(host_.tab_events[0].code, kTabSelChange);
  EXPECT_EQ(host_.tab_events[0].item, 1);
  EXPECT_EQ(host_.tab_events[0].text, "Files Clipboard");
  EXPECT_EQ(host_.tab_events[0].data, 1);
  EXPECT_EQ(host_.tab_events[0].point.x, p.x);
  EXPECT_EQ(host_.tab_events[1].code, static_cast<UINT>(NM_CLICK));
  EXPECT_EQ(host_.tab_events[1].item, 1);
  EXPECT_EQ(tabs_.GetCurSel(), 1);
  // A press on the selected tab changes nothing and only clicks.
  host_.tab_events.clear();
  Click(tabs_.hwnd(), p);
  ASSERT_EQ(host_.tab_events.size(), 1u);
  EXPECT_EQ(host_.tab_events[0].code, static_cast<UINT>(NM_CLICK));
}

TEST_F(TabStripTest, RightClicksReportTheTabOrNoTabWithoutSelecting) {
  const POINT on_tab = TabCentre(2);
  SendMessageA(tabs_.hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(on_tab.x, on_tab.y));
  // Lies to the right of the three tabs and to the left of the close button, so it hits neither.
  const POINT empty{300, 10};
  SendMessageA(tabs_.hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(empty.x, empty.y));
  ASSERT_EQ(host_.tab_events.size(), 2u);
  EXPECT_EQ(host_.tab_events[0].code, static_cast<UINT>(NM_RCLICK));
  EXPECT_EQ(host_.tab_events[0].item, 2);
  EXPECT_EQ(host_.tab_events[0].text, "Third");
  EXPECT_EQ(host_.tab_events[0].data, 2);
  EXPECT_EQ(host_.tab_events[1].item, kTabHitNothing);
  EXPECT_EQ(host_.tab_events[1].text, std::nullopt);
  EXPECT_EQ(host_.tab_events[1].point.x, 300);
  EXPECT_EQ(tabs_.GetCurSel(), 0);
}

TEST_F(TabStripTest, TheCloseButtonClicksWithIndexMinus5) {
  // The strip ends at 400 and the close button is its last 16 pixels, so 400 - 8 = 392 is the
  // button's middle.
  Click(tabs_.hwnd(), {392, 10});
  ASSERT_EQ(host_.tab_events.size(), 1u);
  EXPECT_EQ(host_.tab_events[0].code, static_cast<UINT>(NM_CLICK));
  EXPECT_EQ(host_.tab_events[0].item, kTabHitClose);
  EXPECT_EQ(tabs_.GetItemCount(), 3);  // the parent decides what closing means
}

TEST_F(TabStripTest, LabelEditingStartsOnlyOnTheSelectedTabWithTheStyle) {
  // EditLabel answers 0 when the editor opens and something else when it refuses.
  EXPECT_NE(tabs_.EditLabel(0), 0);  // no label-editing style
  tabs_.SetStyles(tabs_.GetStyles() | kTabEditLabels);
  EXPECT_NE(tabs_.EditLabel(1), 0);  // not the selected tab
  EXPECT_NE(tabs_.EditLabel(7), 0);  // no such tab
  EXPECT_NE(tabs_.EditLabel(kTabHitNothing), 0);
  // None of the refused calls may leave an editor behind.
  EXPECT_EQ(tabs_.GetLabelEditor(), nullptr);
  EXPECT_EQ(tabs_.EditLabel(0), 0);
  EXPECT_NE(tabs_.GetLabelEditor(), nullptr);
}

class LabelEditTest : public TabStripTest {
 protected:
  void SetUp() override {
    TabStripTest::SetUp();
    tabs_.SetStyles(tabs_.GetStyles() | kTabEditLabels);
  }

  // Types over the whole label and ends the edit with Enter.
  void TypeAndEnter(const std::string& text) {
    // The assertion below ends only this helper when no editor is open; the calling test goes on
    // and fails at its own checks.
    HWND editor = tabs_.GetLabelEditor();
    ASSERT_NE(editor, nullptr);
    // The range 0 to -1 selects the whole text, which WM_CLEAR then deletes. With an empty `text`
    // the label is left empty.
    SendMessageA(editor, EM_SETSEL, 0, -1);
    SendMessageA(editor, WM_CLEAR, 0, 0);
    // The cast stops sign extension: where char is signed, the byte 0xB0 would otherwise arrive as
    // a huge WPARAM instead of 176.
    for (char c : text) SendMessageA(editor, WM_CHAR, static_cast<unsigned char>(c), 0);
    SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
    // Lets anything the Enter key posted run before the caller looks at the result.
    Pump(50);
  }
};

TEST_F(LabelEditTest, AnAcceptedLabelReplacesTheOld) {
  ASSERT_EQ(tabs_.EditLabel(0), 0);
  TypeAndEnter("Renamed");
  ASSERT_EQ(host_.tab_events.size(), 1u);
  EXPECT_EQ(host_.tab_events[0].code, kTabLabelUpdate);
  EXPECT_EQ(host_.tab_events[0].item, 0);
  EXPECT_EQ(host_.tab_events[0].text, "Renamed");
  EXPECT_EQ(host_.tab_events[0].data, 0);
  EXPECT_EQ(tabs_.GetItemText(0), "Renamed");
  EXPECT_EQ(tabs_.GetLabelEditor(), nullptr);
}

TEST_F(LabelEditTest, ARejectedLabelKeepsTheOldAndEscapeSendsNothing) {
  host_.label_edit_result = 1;
  ASSERT_EQ(tabs_.EditLabel(0), 0);
  // An emptied label is still offered to the parent, as "" and not as an absent text; the parent's
  // answer of 1 is what keeps the old one.
  TypeAndEnter("");
  ASSERT_EQ(host_.tab_events.size(), 1u);
  EXPECT_EQ(host_.tab_events[0].text, "");
  EXPECT_EQ(tabs_.GetItemText(0), "Texts Clipboard");

  ASSERT_EQ(tabs_.EditLabel(0), 0);
  SendMessageA(tabs_.GetLabelEditor(), WM_KEYDOWN, VK_ESCAPE, 0);
  Pump(50);
  // Still the one event of the first edit: Escape closes the editor without asking the parent.
  EXPECT_EQ(host_.tab_events.size(), 1u);
  EXPECT_EQ(tabs_.GetLabelEditor(), nullptr);
}

TEST_F(LabelEditTest, LongNamesKeepTheirTabShownShortAndEditedWhole) {
  const std::string long_name = "A list with a rather long name, 47 characters";
  tabs_.DeleteAllItems();
  for (int i = 0; i < 6; ++i) tabs_.InsertItem(i, long_name + std::to_string(i), i);
  tabs_.SetCurSel(5);
  ASSERT_EQ(tabs_.GetItemCount(), 6);
  EXPECT_EQ(tabs_.GetItemText(5), long_name + "5");
  EXPECT_EQ(tabs_.GetItemData(5), 5);

  // Six shortened tabs do not fit 400 pixels: the scroll buttons show and
  // the selected tab was scrolled into view.
  RECT rect{};
  // GetItemRect answers false for a tab that is scrolled out of view, which is how the tests tell
  // that the strip has scrolled.
  EXPECT_FALSE(tabs_.GetItemRect(0, &rect));
  ASSERT_TRUE(tabs_.GetItemRect(5, &rect));
  EXPECT_EQ(tabs_.HitTest({rect.left + 2, 5}), 5);
  // With the close button in the last 16 pixels, the middle of the right scroll button is 400 - 16
  // - 8 = 376 and that of the left one 400 - 32 - 8 = 360.
  EXPECT_EQ(tabs_.HitTest({400 - 16 - 8, 5}), kTabHitScrollRight);
  EXPECT_EQ(tabs_.HitTest({400 - 32 - 8, 5}), kTabHitScrollLeft);

  ASSERT_EQ(tabs_.EditLabel(5), 0);
  // The tab is drawn shortened, but the editor must start from the whole name, or an edit would
  // lose the hidden end.
  char shown[100] = {};
  GetWindowTextA(tabs_.GetLabelEditor(), shown, sizeof shown);
  EXPECT_EQ(std::string(shown), long_name + "5");
  // Typing is cut at kMaxEditChars, so the parent gets fewer characters than were typed. The limit
  // did not shorten the longer name that the editor opened with.
  TypeAndEnter(std::string(40, 'x'));
  ASSERT_EQ(host_.tab_events.size(), 1u);
  EXPECT_EQ(host_.tab_events[0].text, std::string(TabStrip::kMaxEditChars, 'x'));
}

TEST_F(TabStripTest, ScrollButtonsMoveTheTabsAndAreReportedAsMinus1AndMinus2) {
  // Nine more tabs make twelve, too many for 400 pixels, so the scroll buttons show. The hex
  // escape ends at the colon, which is no hex digit, and so stands for the single byte 0xB0.
  for (int i = 3; i < 12; ++i) tabs_.InsertItem(i, std::string("Texts N\xB0:").append(std::to_string(i + 1)), i);
  RECT first{};
  ASSERT_TRUE(tabs_.GetItemRect(0, &first));
  Click(tabs_.hwnd(), {400 - 16 - 8, 10});
  // One click to the right is enough to push the first tab out of view; one to the left brings it
  // back.
  EXPECT_FALSE(tabs_.GetItemRect(0, &first));
  Click(tabs_.hwnd(), {400 - 32 - 8, 10});
  EXPECT_TRUE(tabs_.GetItemRect(0, &first));
  ASSERT_EQ(host_.tab_events.size(), 2u);
  EXPECT_EQ(host_.tab_events[0].item, kTabHitScrollRight);
  EXPECT_EQ(host_.tab_events[1].item, kTabHitScrollLeft);
  EXPECT_EQ(tabs_.GetCurSel(), 0);
}

class TooltipTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    tool_ = CreateWindowExA(0, "STATIC", "tool", WS_CHILD | WS_VISIBLE, 20, 40, 200, 100, host_.hwnd(), nullptr,
                            nullptr, nullptr);
    other_ = CreateWindowExA(0, "STATIC", "other", WS_CHILD | WS_VISIBLE, 240, 40, 100, 100, host_.hwnd(),
                             nullptr, nullptr, nullptr);
    ASSERT_TRUE(tooltip_.Create(host_.hwnd()));
    // Well below the 300 ms that RestOver pumps, so the tip has time to appear before a test
    // looks.
    tooltip_.SetDelay(50);
    // Only tool_ is registered; other_ stays unknown to the tooltip, for the test that expects no
    // question about it.
    tooltip_.AddTool(tool_);
    UpdateWindow(host_.hwnd());
  }

  // The mouse rests over a window, as the parent relays it.
  POINT RestOver(HWND window) {
    POINT screen{30, 30};
    ClientToScreen(window, &screen);
    // The real cursor moves as well as the relayed message, because the tooltip also follows the
    // cursor itself: moving it away hides the tip without a relayed message.
    SetCursorPos(screen.x, screen.y);
    // The LPARAM holds client coordinates, while the point at the end of a MSG is in screen
    // coordinates.
    MSG msg{window, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30), GetTickCount(), screen};
    tooltip_.RelayEvent(msg);
    Pump(300);
    return screen;
  }

  // Reads the text back from the system's tooltip control, as a second source beside GetShownText.
  // The control finds a tool by its window and id, here the tooltip's own window and 1.
  std::string TipText() {
    char text[1024] = {};
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = tooltip_.hwnd();
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageA(tooltip_.hwnd(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
  }

  HWND tool_ = nullptr;
  HWND other_ = nullptr;
  BalloonTooltip tooltip_;
};

TEST_F(TooltipTest, TheParentSetsTheTextAndPointBeforeTheTipShows) {
  // 60 times 5 characters and the dots make 303, too much for one line and for a short fixed
  // buffer.
  for (int i = 0; i < 60; ++i) host_.tip_text += "word ";
  host_.tip_text += "...";
  host_.tip_offset = {5, 25};
  const POINT screen = RestOver(tool_);
  ASSERT_EQ(host_.tip_events.size(), 1u);
  EXPECT_EQ(host_.tip_events[0].tool, tool_);
  EXPECT_EQ(host_.tip_events[0].point.x, screen.x);
  EXPECT_EQ(host_.tip_events[0].point.y, screen.y);
  EXPECT_TRUE(tooltip_.IsShown());
  EXPECT_TRUE(IsWindowVisible(tooltip_.hwnd()));
  EXPECT_EQ(tooltip_.GetShownText(), host_.tip_text);
  // WORKAROUND: Wine's TTM_GETTEXTA answers at most 80 characters.
  const std::string read_back = TipText();
  ASSERT_GE(read_back.size(), 80u);
  EXPECT_EQ(read_back, host_.tip_text.substr(0, read_back.size()));
  // The whole text shows, wrapped over several lines, and the balloon points
  // where the parent said.
  RECT tip{};
  GetWindowRect(tooltip_.hwnd(), &tip);
  EXPECT_GT(tip.bottom - tip.top, 60);
  // The text width is limited to kMaxTipWidth; the extra 60 pixels leave room for the balloon's
  // margins.
  EXPECT_LE(tip.right - tip.left, BalloonTooltip::kMaxTipWidth + 60);
  // The 5 is the horizontal offset the host added, so the balloon must span the moved point, not
  // the proposed one.
  EXPECT_LE(tip.left, screen.x + 5);
  EXPECT_GE(tip.right, screen.x + 5);

  // Leaving the tool hides the tip.
  POINT away{10, 200};
  ClientToScreen(host_.hwnd(), &away);
  SetCursorPos(away.x, away.y);
  Pump(300);
  EXPECT_FALSE(IsWindowVisible(tooltip_.hwnd()));
}

// A picture of one colour.
std::shared_ptr<const DibPicture> SolidPicture(int width, int height, COLORREF colour) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) {
    // Four bytes for each pixel, red first, with alpha 255 so that the colour reaches the screen
    // unblended.
    rgba.insert(rgba.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour), 255});
  }
  return DibPicture::FromRgba(width, height, rgba.data());
}

// The first row of `pixels` with a pixel of `colour` (the text line of a
// balloon lies above its picture); -1 for none.
int FirstRowWith(const test::ScreenPixels& pixels, COLORREF colour) {
  for (int y = 0; y < pixels.height(); ++y) {
    // Counts within a strip one pixel high, so the result is a row relative to the top of the
    // captured rectangle.
    if (pixels.Count(RECT{0, y, pixels.width(), y + 1}, colour) > 0) return y;
  }
  return -1;
}

TEST_F(TooltipTest, APictureShowsWholeUnderTheTextInABalloonGrownForIt) {
  constexpr COLORREF kRed = RGB(255, 0, 0);
  host_.tip_text = "1920 \u00D7 1080";
  RestOver(tool_);
  ASSERT_TRUE(tooltip_.IsShown());
  RECT plain{};
  GetWindowRect(tooltip_.hwnd(), &plain);

  host_.tip_picture = SolidPicture(150, 90, kRed);
  // Refresh asks the parent again, which is how the new picture gets in; the second event below
  // shows it.
  tooltip_.Refresh();
  Pump(100);
  ASSERT_TRUE(tooltip_.IsShown());
  EXPECT_EQ(tooltip_.GetShownPicture(), host_.tip_picture.get());
  EXPECT_EQ(host_.tip_events.size(), 2u);  // asked again
  RECT grown{};
  GetWindowRect(tooltip_.hwnd(), &grown);
  EXPECT_GE(grown.bottom - grown.top, plain.bottom - plain.top + 90);
  EXPECT_GE(grown.right - grown.left, 150);
  // Every pixel of the picture is on the screen, inside the balloon, below its text.
  const test::ScreenPixels shown(grown);
  // All 13500 pixels in the exact colour: a picture that was scaled, clipped or blended would give
  // fewer or more.
  EXPECT_EQ(shown.Count(kRed), 150 * 90);
  EXPECT_GT(FirstRowWith(shown, kRed), 20);

  // Pointing near the screen's bottom, the balloon opens upwards, its stem
  // below: the picture is still whole inside it.
  const POINT rest = host_.tip_events.back().point;
  // Moves the target to 4 pixels above the screen's bottom. With a screen height of 768 and a
  // proposed y of 400 the offset is 364, and 400 + 364 = 764.
  host_.tip_offset = {0, GetSystemMetrics(SM_CYSCREEN) - 4 - rest.y};
  tooltip_.Refresh();
  Pump(100);
  RECT above{};
  GetWindowRect(tooltip_.hwnd(), &above);
  ASSERT_LT(above.bottom, GetSystemMetrics(SM_CYSCREEN));
  // The top lies over 100 pixels above the target, so the balloon did open upwards.
  ASSERT_LT(above.top, rest.y + host_.tip_offset.y - 100);
  const test::ScreenPixels shown_above(above);
  EXPECT_EQ(shown_above.Count(kRed), 150 * 90);
  EXPECT_GT(FirstRowWith(shown_above, kRed), 20);
  // Must be reset before the last refresh, which is compared with the first, plain balloon.
  host_.tip_offset = {0, 0};

  // Without a picture the balloon is its text's size again.
  host_.tip_picture = nullptr;
  tooltip_.Refresh();
  Pump(100);
  EXPECT_EQ(tooltip_.GetShownPicture(), nullptr);
  RECT again{};
  GetWindowRect(tooltip_.hwnd(), &again);
  EXPECT_EQ(again.bottom - again.top, plain.bottom - plain.top);
  EXPECT_EQ(test::ScreenPixels(again).Count(kRed), 0);
}

TEST_F(TooltipTest, NoTextNoTipAndOtherWindowsAreNotAsked) {
  RestOver(tool_);
  // The parent is asked even though its text is empty; the empty answer is what keeps the tip
  // hidden.
  EXPECT_EQ(host_.tip_events.size(), 1u);
  EXPECT_FALSE(tooltip_.IsShown());
  EXPECT_FALSE(IsWindowVisible(tooltip_.hwnd()));

  // With a text set, a tip would show if the parent were asked, so the unchanged count proves that
  // it was not.
  host_.tip_text = "never";
  RestOver(other_);
  tooltip_.RemoveAllTools();
  RestOver(tool_);
  EXPECT_EQ(host_.tip_events.size(), 1u);
  EXPECT_FALSE(tooltip_.IsShown());
}

class IconButtonTest : public WidgetTest {
 protected:
  // A 32 x 32 icon of one colour.
  static UniqueIcon SolidIcon(COLORREF colour) {
    // The colour bitmap is made from the screen's DC, because one made from a fresh memory DC
    // would be monochrome.
    WindowDC screen(nullptr);
    UniqueBitmap colour_bits(CreateCompatibleBitmap(screen.get(), 32, 32));
    UniqueBitmap mask(CreateBitmap(32, 32, 1, 1, nullptr));
    {
      // The block ends the selections before the icon is made, since a bitmap should not be
      // selected in a DC while CreateIconIndirect uses it.
      UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
      SelectedObject selected(dc.get(), colour_bits.get());
      UniqueBrush brush(CreateSolidBrush(colour));
      RECT all{0, 0, 32, 32};
      FillRect(dc.get(), &all, brush.get());
      SelectedObject selected_mask(dc.get(), mask.get());
      // A mask of zeros makes the whole icon opaque, so each of its pixels shows the colour.
      PatBlt(dc.get(), 0, 0, 32, 32, BLACKNESS);
    }
    ICONINFO info{TRUE, 0, 0, mask.get(), colour_bits.get()};
    // CreateIconIndirect copies both bitmaps, so they can be freed when this returns.
    return UniqueIcon(CreateIconIndirect(&info));
  }

  static UniqueMenu OptionsMenu() {
    UniqueMenu menu(CreatePopupMenu());
    AppendMenuA(menu.get(), MF_STRING, 32800, "Auto Activate");
    AppendMenuA(menu.get(), MF_STRING, 32801, "Ask Before Paste");
    return menu;
  }

  COLORREF PixelOf(HWND window, int x, int y) {
    WindowDC dc(window);
    return GetPixel(dc.get(), x, y);
  }
};

// Chooses the second entry of whatever menu is dropped down.
void CALLBACK ChooseSecondEntry(HWND, UINT, UINT_PTR timer, DWORD) {
  // "#32768" is the system's window class for menus. While no menu is up the timer stays alive and
  // tries again at its next tick.
  HWND menu = FindWindowA("#32768", nullptr);
  if (!menu) return;
  // Stopped before the keys are posted, so that they go to the menu only once.
  KillTimer(nullptr, timer);
  // Posted, because the menu's own loop takes its keys from the queue. The first Down selects the
  // first entry, the next one the second.
  PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(IconButtonTest, ShowsItsIconAtTheTopCentreAndCaptionBelow) {
  IconButton button;
  ASSERT_TRUE(button.Create(host_.hwnd(), 32774, "Paste", RECT{10, 10, 72, 78}));
  button.SetIcon(SolidIcon(RGB(200, 30, 30)));
  UpdateWindow(button.hwnd());
  Pump(50);
  // The button is 62 pixels wide, so a centred icon of 32 starts at (62 - 32) / 2 = 15 and has its
  // middle at 31. Vertically it starts at 4, with its middle 16 lower. The next check, at x = 10,
  // is left of it.
  EXPECT_EQ(PixelOf(button.hwnd(), 31, 4 + 16), RGB(200, 30, 30));
  EXPECT_NE(PixelOf(button.hwnd(), 10, 4 + 16), RGB(200, 30, 30));
  int dark = 0;
  // The icon ends at 4 + 32 = 36, so rows from 38 on can hold only the caption.
  for (int y = 38; y < 60; ++y) {
    for (int x = 4; x < 58; ++x) dark += PixelOf(button.hwnd(), x, y) == GetSysColor(COLOR_BTNTEXT);
  }
  EXPECT_GT(dark, 10);
}

TEST_F(IconButtonTest, ADropDownButtonSendsTheChosenCommandToItsParent) {
  IconButton button;
  ASSERT_TRUE(button.Create(host_.hwnd(), 32768, "Options", RECT{10, 10, 72, 78}));
  button.SetDropDownMenu(OptionsMenu());
  // BM_CLICK does not return while the menu is open, so the choice has to come from a timer that
  // the menu's loop dispatches.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ChooseSecondEntry);
  SendMessageA(button.hwnd(), BM_CLICK, 0, 0);
  // Stops the timer in case no menu ever appeared; when the callback has already stopped it, this
  // changes nothing.
  KillTimer(nullptr, timer);
  ASSERT_EQ(host_.commands.size(), 1u);
  EXPECT_EQ(host_.commands[0], MAKEWPARAM(32801, 0));  // its own click never reached the parent
}

TEST_F(IconButtonTest, APlainButtonPassesItsClickOn) {
  IconButton button;
  ASSERT_TRUE(button.Create(host_.hwnd(), 32772, "Paste All", RECT{10, 10, 72, 78}));
  SendMessageA(button.hwnd(), BM_CLICK, 0, 0);
  ASSERT_EQ(host_.commands.size(), 1u);
  // BN_CLICKED is 0, just like the high word of a menu command, so only the id tells the two
  // apart.
  EXPECT_EQ(host_.commands[0], MAKEWPARAM(32772, BN_CLICKED));
}

}  // namespace
}  // namespace stw
