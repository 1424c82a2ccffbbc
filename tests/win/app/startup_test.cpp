// The real stashwick.exe started as a second process: the command line, the
// caption, and the error that ends the program; then, in this process, the
// application object's own start-up and its question at exit. Registry keys
// the program makes are removed again.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sdidocview_app_win.h"
#include "base/wide_text_win.h"
#include "framework/frame_win.h"
#include "framework/handles_win.h"
#include "framework/recent_file_list.h"
#include "framework/registry_win.h"
#include "message_box_watcher.h"
#include "res/resource.h"
#include "res/website.h"
#include "share/share_keeper_win.h"
#include "store/journal_files_win.h"

namespace stw {
namespace {

// The program's path as Wine sees it (the build tree is on drive Z:).
std::string ProgramPath() {
  // STW_PROGRAM is a Unix path with forward slashes, so "/build/x.exe" becomes "Z:\build\x.exe".
  // The result goes into a Windows command line, where backslashes are expected.
  std::string path = std::string("Z:").append(STW_PROGRAM);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// Adds the two outer quotes and escapes nothing inside. They keep a path with a space, such as one
// ending in "startup clips.swk", together as one argument.
std::string Quoted(const std::string& text) { return std::string("\"").append(text).append("\""); }

// GetTempPathA returns the folder with its trailing backslash, so the name is appended without a
// separator.
std::string TempPath(const char* name) {
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + name;
}

// Runs that were ended by force leave journals, which the next start would
// offer back; each test starts without any.
void RemoveJournals() {
  // With an error code passed in, a journal folder that does not exist gives an empty iteration
  // instead of an exception.
  std::error_code ignored;
  // The paths are collected first and removed afterwards, because removing entries while a
  // directory iterator walks the folder leaves it unspecified what the iterator still sees.
  std::vector<std::filesystem::path> journals;
  for (const auto& entry : std::filesystem::directory_iterator(JournalFolder(), ignored)) {
    journals.push_back(entry.path());
  }
  for (const auto& journal : journals) std::filesystem::remove(journal, ignored);
}

// Clears the journals as well as the keys. Keys that are not there merely give an error code,
// which is ignored, so this can run before a first start and after a failed one.
void RemoveProgramKeys() {
  RemoveJournals();
  RegDeleteTreeA(HKEY_CURRENT_USER, "software\\Varnholt");
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\SWK.Document");
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\.swk");
}

// Carries the request into the EnumWindows callback and the answer back out. A null class_name
// matches a window of whatever class; found stays null when nothing matches.
struct WindowSearch {
  DWORD process_id;
  const char* class_name;
  HWND found;
};

// Returning FALSE at the first match stops the enumeration. EnumWindows itself then returns FALSE
// too, which is why the result is taken from search->found and not from its return value.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char class_name[64] = {};
  GetClassNameA(hwnd, class_name, sizeof class_name);
  // Invisible windows are passed over, so a frame that is created but not yet shown counts as not
  // there.
  if (pid == search->process_id && IsWindowVisible(hwnd) &&
      (!search->class_name || std::string(class_name) == search->class_name)) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Looks once, at top-level windows, and returns null when none matches at that moment. Callers
// that expect a window to appear later have to poll.
HWND VisibleWindowOf(DWORD process_id, const char* class_name) {
  WindowSearch search{process_id, class_name, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// For a window of another process GetWindowTextA reads the caption the system keeps and sends no
// message, so a program that is busy or stuck does not block the test. Captions are cut at 255
// characters.
std::string CaptionOf(HWND hwnd) {
  char text[256] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

// Owns one started process and its two handles. The destructor ends a process that still runs, so
// a test that leaves early through a failed ASSERT leaves no program behind to disturb the next
// test.
class ProgramRun {
 public:
  // `folder`: the program's current folder (null: this process's).
  explicit ProgramRun(const std::string& arguments, const char* folder = nullptr) {
    // No application name is passed to CreateProcessA, so the program is taken from the first
    // token of this line. The quotes keep a build path with spaces in one token.
    std::string command = Quoted(ProgramPath());
    if (!arguments.empty()) command.append(" ").append(arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // The command line parameter is a non-const pointer, hence data() of a local string. If the
    // start fails, started_ stays false and the destructor leaves the handles alone.
    started_ = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                              &process_) != FALSE;
  }
  ~ProgramRun() {
    if (!started_) return;
    // A wait of 0 ms merely asks whether the process still runs; one that has already ended keeps
    // its own exit code.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    // TerminateProcess returns before the process is really gone. The wait of up to 5 s lets it
    // end before the fixture's TearDown removes the keys and journals.
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool Started() const { return started_; }
  DWORD Id() const { return process_.dwProcessId; }

  // The main frame once it is visible (start-up takes the splash's 2 s).
  HWND WaitForMainFrame(DWORD timeout_ms = 20000) {
    // Time is counted in rounds of 100 ms, so the default of 20000 gives 200 looks.
    for (DWORD waited = 0; waited < timeout_ms; waited += 100) {
      if (HWND frame = VisibleWindowOf(Id(), "StashwickMainFrame")) return frame;
      // The wait on the process handle doubles as the pause between looks: a program that ends
      // during start-up gives null at once instead of after the whole timeout.
      if (WaitForSingleObject(process_.hProcess, 100) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
  }
  // Ends the process at once, as the system does after a log-off.
  bool Terminate() { return TerminateProcess(process_.hProcess, 0) && WaitForExit() == 0; }
  // The exit code, or STILL_ACTIVE when the process did not end in time.
  DWORD WaitForExit(DWORD timeout_ms = 10000) {
    // The result of the wait is not needed: after a timeout GetExitCodeProcess reports
    // STILL_ACTIVE (259), which differs from the 0 that callers compare with.
    WaitForSingleObject(process_.hProcess, timeout_ms);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

class StartupTest : public ::testing::Test {
 protected:
  // Cleaning before as well as after a test keeps leftovers of an aborted run out of it. Derived
  // fixtures call this first and then start the program or write keys of their own.
  void SetUp() override { RemoveProgramKeys(); }
  void TearDown() override { RemoveProgramKeys(); }
};

TEST_F(StartupTest, WithoutArgumentsAFreshCollectionIsShown) {
  ProgramRun run("");
  ASSERT_TRUE(run.Started());
  HWND frame = run.WaitForMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(CaptionOf(frame), "Untitled - Stashwick");
  // Posted, not sent, so the test goes on to WaitForExit. An unexpected question would keep the
  // process alive and show up there as STILL_ACTIVE instead of 0.
  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(StartupTest, AValidCollectionPathIsOpenedAndRemembered) {
  // The space in the name is deliberate test data: the path arrives whole only if it is quoted on
  // the command line and read back as one argument.
  const std::string path = TempPath("startup clips.swk");
  {
    CSTWDoc doc;
    doc.OnNewDocument();
    doc.InsertAtTop(0, "alpha");
    // Binary mode keeps the serialized bytes from newline translation. The stream is a temporary,
    // so the file is closed at the end of this statement, before the program opens it.
    std::ofstream(path, std::ios::binary) << doc.Serialize();
  }
  ProgramRun run(Quoted(path));
  HWND frame = run.WaitForMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(CaptionOf(frame), "startup clips.swk - Stashwick");
  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(run.WaitForExit(), 0u);

  // The exit wrote the options and the recent-file list.
  HKEY key = nullptr;
  // Read after WaitForExit has returned, because the list is written during the program's exit.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\Varnholt\\VH\\Recent File List", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  char first[MAX_PATH] = {};
  // In and out parameter: the buffer's size in bytes on entry, the length of the value on return.
  DWORD size = sizeof first;
  EXPECT_EQ(RegQueryValueExA(key, "File1", nullptr, nullptr, reinterpret_cast<BYTE*>(first), &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_STREQ(first, path.c_str());
  DeleteFileA(path.c_str());
}

// A recent-file entry as the registry holds it ("" when none).
std::string RecentFile(int number) {
  // A missing key and a missing value both come back as "", so a test can check that an entry is
  // absent without a separate case.
  UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, "software\\Varnholt\\VH\\Recent File List");
  if (!key) return std::string();
  return ReadRegistryString(key.get(), "File" + std::to_string(number)).value_or(std::string());
}

TEST_F(StartupTest, ASharedCollectionOpensFromTheCommandLineByItsFolderOrItsIndexFile) {
  // The shared folder and the journals of the simulated other computer get separate folders under
  // one root, which keeps those journals out of the program's own journal folder.
  const std::string root = TempPath("startup shared");
  const std::string folder = root + "\\folder";
  const std::string journals = root + "\\journals";
  std::filesystem::remove_all(std::filesystem::u8path(root));
  ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::u8path(folder)));
  ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::u8path(journals)));
  {
    // Another computer shared it.
    CSTWDoc doc;
    JournalKeeper recovery(doc, Widen(journals), 0x77, [](const std::string&) { return false; });
    // Built on doc and recovery and declared after them, so it is destroyed before either of them.
    ShareKeeper share(doc, recovery, Widen(journals), 0x77, nullptr);
    doc.OnNewDocument();
    share.OnDocumentStarted();
    // The path name gives the share its name: "Team notes.swk" leads to the index file "Team
    // notes.stwshare" and the caption "Team notes" checked below.
    doc.SetPathName("C:\\Team notes.swk");
    doc.InsertAtTop(0, "shared note");
    // An empty result means success; a value would be the failure.
    ASSERT_EQ(share.ShareIn(folder), std::nullopt);
    // The first sharer finishes before the real program opens the same folder.
    share.OnExit();
  }
  // Both rounds use the same registry, which is not cleared in between. The second round therefore
  // finds the entry of the first, and an empty File2 shows that folder and index file count as one
  // entry.
  for (const std::string& argument : {folder, folder + "\\Team notes.stwshare"}) {
    SCOPED_TRACE(argument);
    ProgramRun run(Quoted(argument));
    HWND frame = run.WaitForMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(CaptionOf(frame), "Team notes - Stashwick");
    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
    // Remembered by its folder, whichever name opened it.
    EXPECT_EQ(RecentFile(1), folder);
    EXPECT_EQ(RecentFile(2), "");
  }
  std::filesystem::remove_all(std::filesystem::u8path(root));
}

// Log-off as the system does it, to the real program: the question first,
// then the end, after which the process is ended without closing anything.
TEST_F(StartupTest, LogOffAsksAboutAModifiedCollectionThenWritesWhatExitWrites) {
  const std::string path = TempPath("logoff clips.swk");
  {
    CSTWDoc doc;
    doc.OnNewDocument();
    std::ofstream(path, std::ios::binary) << doc.Serialize();
  }
  ProgramRun run(Quoted(path));
  HWND frame = run.WaitForMainFrame();
  ASSERT_NE(frame, nullptr);
  // 123 and 45 are arbitrary, recognisable values to look for in the saved placement. With
  // SWP_NOSIZE the two zeros for the size are ignored.
  SetWindowPos(frame, nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // "Auto Activate" off, and a new list to make the collection modified.
  SendMessageA(frame, WM_COMMAND, ID_AUTO_ACTIVATE, 0);
  // SendMessageA returns after the command has been handled, so the collection is already modified
  // when the log-off question is asked.
  SendMessageA(frame, WM_COMMAND, ID_ADD_TEXT_LIST, 0);

  DWORD_PTR answer = 0;
  {
    // Set up before the send, since the send does not return until the question has been answered.
    MessageBoxWatcher watcher(IDNO, 10000);
    ASSERT_TRUE(SendMessageTimeoutA(frame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 15000, &answer));
    EXPECT_EQ(watcher.Text(), "Save changes to " + path + "?");
  }
  // "No" gives up the changes but does not object to the log-off; that is why the answer is TRUE.
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  ASSERT_TRUE(SendMessageTimeoutA(frame, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 15000, &answer));
  // Ending by force runs none of the program's closing code, so whatever is read from the registry
  // below was written before this point.
  ASSERT_TRUE(run.Terminate());

  UniqueRegKey settings = OpenRegistryKey(HKEY_CURRENT_USER, "software\\Varnholt\\VH\\Settings");
  ASSERT_TRUE(settings);
  // Starts at 7, which is neither of the two switch values, so a read that stored nothing cannot
  // pass for the expected 0.
  DWORD value = 7, size = sizeof value;
  EXPECT_EQ(RegQueryValueExA(settings.get(), "AutoActivate", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 0u);
  UniqueRegKey recent = OpenRegistryKey(HKEY_CURRENT_USER, "software\\Varnholt\\VH\\Recent File List");
  ASSERT_TRUE(recent);
  EXPECT_EQ(ReadRegistryString(recent.get(), "File1"), path);
  UniqueRegKey placement_key = OpenRegistryKey(HKEY_CURRENT_USER, "software\\Varnholt\\VH\\Main Frame");
  ASSERT_TRUE(placement_key);
  WINDOWPLACEMENT placement{};
  // The earlier query left the size of a DWORD, 4, in this variable. Without the reset the larger
  // placement would fail with ERROR_MORE_DATA.
  size = sizeof placement;
  ASSERT_EQ(RegQueryValueExA(placement_key.get(), "Placement", nullptr, nullptr, reinterpret_cast<BYTE*>(&placement),
                             &size),
            ERROR_SUCCESS);
  // rcNormalPosition is in workspace coordinates, which equal the screen coordinates set above as
  // long as no task bar takes up the top or left edge.
  EXPECT_EQ(placement.rcNormalPosition.left, 123);
  EXPECT_EQ(placement.rcNormalPosition.top, 45);
  DeleteFileA(path.c_str());
}

// One way for a start to fail. A non-null file_content must provide three bytes, because the test
// writes exactly that many.
struct FailedStart {
  const char* file_content;  // null: the file does not exist
  const char* message;
};

TEST_F(StartupTest, AMissingOrDamagedFileIsReportedAndEndsTheProgramWithNoWindowLeft) {
  const FailedStart cases[] = {
      {nullptr, "Failed to open document."},
      {"\x02\x00\x00", "Unexpected file format."},
  };
  for (const FailedStart& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string path = TempPath("damaged.swk");
    // Removes what an earlier case or run left under the same name; for the null case this is what
    // makes the file missing.
    DeleteFileA(path.c_str());
    // The length is given explicitly because the content holds zero bytes: read as a C string,
    // "\x02\x00\x00" would end after one byte.
    if (c.file_content) std::ofstream(path, std::ios::binary) << std::string(c.file_content, 3);

    ProgramRun run(Quoted(path));
    ASSERT_TRUE(run.Started());
    HWND box = nullptr;
    // Polls up to 200 times with 100 ms between, about 20 s, since the box appears some time after
    // the process starts.
    for (int i = 0; i < 200 && !box; ++i) {
      // "#32770" is the window class the system uses for dialogs, message boxes included.
      box = VisibleWindowOf(run.Id(), "#32770");
      if (!box) Sleep(100);
    }
    ASSERT_NE(box, nullptr) << "no error message";
    EXPECT_EQ(CaptionOf(box), "Stashwick");
    char text[256] = {};
    // 0xFFFF is the control id of the text in a system message box.
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, c.message);
    // Checked while the box is still open, so it covers the time in which the user reads the
    // message.
    EXPECT_EQ(VisibleWindowOf(run.Id(), "StashwickMainFrame"), nullptr);
    // The same message a click on OK would send. It is posted so that the test does not wait
    // inside the other process's dialog.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    const DWORD code = run.WaitForExit();
    // Checked apart from the next line because STILL_ACTIVE is itself not 0: a program that hangs
    // would otherwise pass as one that ended with an error.
    EXPECT_NE(code, STILL_ACTIVE);
    EXPECT_NE(code, 0u);
    DeleteFileA(path.c_str());
  }
}

// Closes the main window of the application object of this process, runs
// the loop until it is gone, and ends the application.
void CloseAndExit(CSDIDOCVIEWApp& app) {
  // Kept in a local because the loop needs the handle to ask whether the window still exists.
  HWND frame = app.MainWindow();
  PostMessageA(frame, WM_CLOSE, 0, 0);
  MSG msg;
  const DWORD end = GetTickCount() + 10000;
  // The signed difference stays right when GetTickCount wraps to 0. Started at 4294967000, end
  // becomes 9704, and 9704 - 4294967000 in 32 bits is still 10000.
  while (IsWindow(frame) && static_cast<LONG>(end - GetTickCount()) > 0) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The loop ends when the window is gone, not on WM_QUIT. The message is taken out and
      // dropped, so it cannot end a message box or loop that a later test runs on this thread.
      if (msg.message == WM_QUIT) continue;
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
  // Runs after the window has gone, or after the 10 s if it has not; the caller then sees the
  // latter with IsWindow.
  app.ExitInstance();
}

// The application object of this test process, started as the program starts.
class ExitQuestionTest : public StartupTest {
 protected:
  // The base fixture clears the registry first, so InitInstance starts as on a fresh account.
  // TearDown does not end the application: each test closes it itself through CloseMainWindow.
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(app_.InitInstance());
    ASSERT_NE(app_.MainWindow(), nullptr);
  }

  // Closes the main window and runs the loop until it is gone.
  void CloseMainWindow() { CloseAndExit(app_); }

  CSDIDOCVIEWApp app_;
};

TEST_F(ExitQuestionTest, AModifiedCollectionAsksToSaveBeforeTheWindowGoes) {
  // Inserting an item marks the collection as modified, which is what brings up the question.
  app_.GetDocument().InsertAtTop(0, "copied text");
  // Fetched before closing, to be tested with IsWindow afterwards.
  HWND frame = app_.MainWindow();
  MessageBoxWatcher watcher(IDNO, 8000);
  CloseMainWindow();
  EXPECT_TRUE(watcher.Seen());
  EXPECT_EQ(watcher.Text(), "Save changes to Untitled?");
  EXPECT_FALSE(IsWindow(frame));
}

TEST_F(ExitQuestionTest, CancelKeepsTheWindowAndTheCollection) {
  app_.GetDocument().InsertAtTop(0, "copied text");
  HWND frame = app_.MainWindow();
  MessageBoxWatcher watcher(IDCANCEL, 8000);
  // CloseMainWindow does not fit here: after Cancel the window stays, so its loop would run for
  // the full 10 s and then end the application. This loop stops when the queue is empty.
  PostMessageA(frame, WM_CLOSE, 0, 0);
  // The question runs its own loop inside this dispatch until it is answered.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_TRUE(watcher.Seen());
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_EQ(app_.GetDocument().ItemCount(0), 1);
  // With the flag cleared, the close that follows asks nothing and needs no watcher.
  app_.GetDocument().SetModifiedFlag(false);
  CloseMainWindow();
}

// Does not use ExitQuestionTest, since the error mode has to be cleared before InitInstance and
// that fixture calls InitInstance in SetUp. The key clean-up is therefore done by hand.
TEST(ErrorModeTest, StartUpAsksForNoSystemBoxOnAnEmptyDrive) {
  RemoveProgramKeys();
  SetErrorMode(0);
  {
    CSDIDOCVIEWApp app;
    ASSERT_TRUE(app.InitInstance());
    // SetErrorMode returns the previous mode, so this call reads what start-up set and resets it
    // for later tests in the same step.
    const UINT mode = SetErrorMode(0);
    EXPECT_NE(mode & SEM_FAILCRITICALERRORS, 0u);
    app.GetDocument().SetModifiedFlag(false);
    DestroyWindow(app.MainWindow());
    app.ExitInstance();
  }
  RemoveProgramKeys();
}

TEST_F(ExitQuestionTest, AnUnmodifiedCollectionClosesWithoutAQuestion) {
  HWND frame = app_.MainWindow();
  // No box is expected. The "No" is there so that an unexpected one is answered and reported by
  // Seen() instead of blocking the close.
  MessageBoxWatcher watcher(IDNO, 1500);
  CloseMainWindow();
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(watcher.Seen());
}

TEST(ProgramTextsTest, HelpEntryAndCommandTipsReadAsTheUserSeesThem) {
  // The menus and strings are loaded from the test executable itself, which carries the program's
  // resources.
  HINSTANCE self = GetModuleHandleA(nullptr);
  UniqueMenu menu(LoadMenuA(self, MAKEINTRESOURCEA(IDR_MAINFRAME)));
  ASSERT_TRUE(menu);
  // Help is taken as the last popup of the menu bar, so menus added before it do not disturb this
  // test.
  HMENU help = GetSubMenu(menu.get(), GetMenuItemCount(menu.get()) - 1);
  char text[256] = {};
  GetMenuStringA(help, ID_GOTO_WEB_SITE, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text), std::string("&Goto ") + STW_WEBSITE_LABEL);
  // File: Share In Folder right after Save As.
  HMENU file = GetSubMenu(menu.get(), 0);
  int save_as = -1;
  for (int i = 0; i < GetMenuItemCount(file); ++i) {
    // Popups report (UINT)-1 and separators 0 as their id, so neither is taken for Save As.
    if (GetMenuItemID(file, i) == ID_FILE_SAVE_AS) save_as = i;
  }
  ASSERT_GE(save_as, 0);
  EXPECT_EQ(GetMenuItemID(file, save_as + 1), static_cast<UINT>(ID_FILE_SHARE));
  GetMenuStringA(file, ID_FILE_SHARE, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text), "Share &In Folder...");
  // The resource string holds two texts split by a newline: "Paste the selection\nPaste" has the
  // longer prompt first and the short tip "Paste" last.
  struct Tip {
    UINT id;
    const char* prompt_and_tip;
  };
  for (const Tip& tip : {Tip{ID_MOVE_UP, "To UP\nTo UP"}, Tip{ID_MOVE_DOWN, "To Down\nTo Down"},
                         Tip{ID_EDIT_ITEM, "Edit\nEdit"}, Tip{ID_PASTE_ALL, "Paste All\nPaste All"},
                         Tip{ID_PASTE, "Paste the selection\nPaste"}, Tip{ID_DELETE_ITEM, "Clear the selection\nClear"},
                         Tip{ID_PASTE_PLAIN, "Paste the selection as plain text\nPaste As Plain Text"},
                         Tip{ID_CLEAR_LIST, "Clear everything\nClear All"},
                         Tip{ID_STOP_PICTURES_COLLECTS, "Stop taking copied pictures\nStop Pictures Collects"},
                         Tip{ID_ADD_PICTURES_LIST, "Add a list for pictures\nAdd New Pictures List"}}) {
    // Zeroed for each round, so a missing string compares as "" and fails with its id, not with
    // the text of the entry before it.
    char loaded[256] = {};
    LoadStringA(self, tip.id, loaded, sizeof loaded);
    EXPECT_EQ(std::string(loaded), tip.prompt_and_tip) << tip.id;
  }
}

// The letter after '&' in a menu entry's text, lower case; 0 for none.
char UnderlinedLetter(const std::string& text) {
  const std::size_t at = text.find('&');
  return at + 1 < text.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1]))) : 0;
}

// The picture entries of the menu bar's Options menu and of the Options
// button's menu: each right after its neighbour, with a letter of its own.
TEST(ProgramTextsTest, PictureEntriesSitBesideTheirNeighboursWithLettersOfTheirOwn) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  // A menu resource and the position of its Options popup: second in the menu bar, first in the
  // button's menu.
  struct Menu {
    int resource;
    int popup;
  };
  struct Entry {
    UINT id;
    UINT after;
    const char* text;
  };
  for (const Menu& where : {Menu{IDR_MAINFRAME, 1}, Menu{IDR_OPTIONS_MENU, 0}}) {
    UniqueMenu menu(LoadMenuA(self, MAKEINTRESOURCEA(where.resource)));
    ASSERT_TRUE(menu);
    HMENU options = GetSubMenu(menu.get(), where.popup);
    // ids and texts run in parallel: the same index stands for the same menu position in both.
    std::vector<UINT> ids;
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(options); ++i) {
      char text[256] = {};
      GetMenuStringA(options, i, text, sizeof text, MF_BYPOSITION);
      ids.push_back(GetMenuItemID(options, i));
      texts.emplace_back(text);
    }
    for (const Entry& entry : {Entry{ID_STOP_PICTURES_COLLECTS, ID_STOP_FILES_COLLECTS, "Stop P&ictures Collects"},
                               Entry{ID_ADD_PICTURES_LIST, ID_ADD_FILES_LIST, "Add New Pictures &List"}}) {
      const auto found = std::find(ids.begin(), ids.end(), entry.id);
      ASSERT_NE(found, ids.end()) << where.resource << " " << entry.id;
      const std::size_t at = static_cast<std::size_t>(found - ids.begin());
      // Guards the look at ids[at - 1]; an entry in first place has no neighbour before it.
      ASSERT_GT(at, 0u);
      EXPECT_EQ(ids[at - 1], entry.after) << where.resource;
      EXPECT_EQ(texts[at], entry.text) << where.resource;
      const char letter = UnderlinedLetter(texts[at]);
      ASSERT_NE(letter, 0);
      for (std::size_t other = 0; other < texts.size(); ++other) {
        if (other == at) continue;
        EXPECT_NE(UnderlinedLetter(texts[other]), letter) << where.resource << " " << texts[other];
      }
    }
  }
}

// The .swk type an installer wrote for the whole machine, opening with `program`.
class MachineFileType {
 public:
  // Writes the open command as the key's default value, in the form "C:\Other\other.exe" "%1"; the
  // shell puts the file's path in place of %1.
  explicit MachineFileType(const std::string& program) {
    UniqueRegKey key = CreateRegistryKey(HKEY_LOCAL_MACHINE, kCommandKey);
    WriteRegistryString(key.get(), "", Quoted(program) + " \"%1\"");
  }
  // Removes the whole document type, not just the command key, so the next case starts with no
  // machine type.
  ~MachineFileType() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\Classes\\SWK.Document"); }
  // A copy's destructor would remove the key while the first object still stands for it.
  MachineFileType(const MachineFileType&) = delete;
  MachineFileType& operator=(const MachineFileType&) = delete;

  static constexpr const char* kCommandKey = "Software\\Classes\\SWK.Document\\shell\\open\\command";
};

std::string ThisProgram() {
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, sizeof module);
  return module;
}

// One state of the machine-wide registry and the outcome expected from it. opens_this_program has
// a meaning only when machine_type is true.
struct MachineAssociation {
  const char* name;
  bool machine_type;        // a machine-wide type exists
  bool opens_this_program;  // ... and opens with the program that starts
  bool user_type_written;
};

TEST_F(StartupTest, TheUserFileTypeIsWrittenUnlessTheMachineTypeOpensWithThisProgram) {
  const MachineAssociation cases[] = {
      {"no machine type", false, false, true},
      {"machine type of another program", true, false, true},
      {"machine type of this program", true, true, false},
  };
  for (const MachineAssociation& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have written the user's keys, and they would be taken for the result
    // of this one.
    RemoveProgramKeys();
    // Declared outside the block of the application, so the machine type exists from before
    // InitInstance until after the checks.
    std::optional<MachineFileType> machine;
    // The installer's path may differ in case from the one the program was started by.
    std::string program = ThisProgram();
    // Upper-cases the buffer in place: "C:\build\t.exe" becomes "C:\BUILD\T.EXE". The third case
    // passes only if the program compares the paths without regard to case.
    CharUpperA(program.data());
    if (c.machine_type) machine.emplace(c.opens_this_program ? program : std::string("C:\\Other\\other.exe"));
    {
      CSDIDOCVIEWApp app;
      ASSERT_TRUE(app.InitInstance());
      CloseAndExit(app);
    }
    // Looks at the user's branch alone, so the type under HKEY_LOCAL_MACHINE does not count as one
    // the program wrote.
    EXPECT_EQ(static_cast<bool>(OpenRegistryKey(HKEY_CURRENT_USER, "Software\\Classes\\SWK.Document")),
              c.user_type_written);
    EXPECT_EQ(static_cast<bool>(OpenRegistryKey(HKEY_CURRENT_USER, "Software\\Classes\\.swk")), c.user_type_written);
  }
}

// One Stashwick per session: a later start hands its file to the copy that
// runs and ends, so that no copy lands twice.
class RunningCopyTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    first_ = std::make_unique<ProgramRun>("");
    frame_ = first_->WaitForMainFrame();
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    // The running copy goes first, so it is no longer there when the files and registry keys are
    // removed.
    first_.reset();
    for (const std::string& path : files_) DeleteFileA(path.c_str());
    StartupTest::TearDown();
  }

  // A collection file in the temporary folder; returns its full path.
  std::string MakeCollection(const char* name) {
    const std::string path = TempPath(name);
    CSTWDoc doc;
    doc.OnNewDocument();
    std::ofstream(path, std::ios::binary) << doc.Serialize();
    files_.push_back(path);
    return path;
  }

  // The caption once it reads `expected`, or the last one seen.
  std::string WaitForCaption(const std::string& expected) {
    std::string caption;
    // The assignment inside the condition keeps the last caption for the return value. Polling for
    // about 10 s is needed because the second start can end before the running copy has opened the
    // file.
    for (int i = 0; i < 100 && (caption = CaptionOf(frame_)) != expected; ++i) Sleep(100);
    return caption;
  }

  // Copies a text, which the running copy captures: its collection is modified.
  void ModifyRunningCollection() {
    // sizeof counts the closing zero, which CF_TEXT needs to mark the end of the text.
    const char text[] = "captured by the running copy";
    {
      // The clipboard stays open just for this block; it has to be closed before the running copy
      // can open and read it.
      ClipboardOpening clipboard(nullptr, 50);
      ASSERT_TRUE(clipboard.is_open());
      EmptyClipboard();
      // SetClipboardData requires movable memory, and the inner block unlocks it before it is
      // handed over.
      UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, sizeof text));
      {
        GlobalLockGuard lock(block.get());
        std::memcpy(lock.get(), text, sizeof text);
      }
      ASSERT_NE(SetClipboardData(CF_TEXT, block.get()), nullptr);
      // After a successful SetClipboardData the system owns the block, so it is released and not
      // freed here. If the call failed, the ASSERT has already returned and UniqueGlobal frees the
      // block.
      block.release();
    }
    // The notice reaches the running copy before a message sent after it.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(frame_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    Sleep(500);
  }

  // Held by pointer so that SetUp can start the program and TearDown can end it ahead of the other
  // clean-up.
  std::unique_ptr<ProgramRun> first_;
  HWND frame_ = nullptr;
  std::vector<std::string> files_;
};

TEST_F(RunningCopyTest, ASecondStartHandsItsFileToTheRunningCopyAndEnds) {
  MakeCollection("handed over.swk");
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  // A name relative to the second start's own folder.
  ProgramRun second(Quoted("handed over.swk"), folder);
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitForExit(30000), 0u);
  EXPECT_EQ(WaitForCaption("handed over.swk - Stashwick"), "handed over.swk - Stashwick");
  EXPECT_EQ(VisibleWindowOf(second.Id(), "StashwickMainFrame"), nullptr);
  EXPECT_TRUE(IsWindowVisible(frame_));
}

TEST_F(RunningCopyTest, ASecondStartWithoutAFileBringsTheRunningCopyForward) {
  ShowWindow(frame_, SW_MINIMIZE);
  // The window belongs to another process, so the minimizing may take effect after ShowWindow
  // returns; this waits up to about 5 s for it.
  for (int i = 0; i < 50 && !IsIconic(frame_); ++i) Sleep(100);
  ASSERT_TRUE(IsIconic(frame_));

  ProgramRun second("");
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitForExit(30000), 0u);
  for (int i = 0; i < 100 && IsIconic(frame_); ++i) Sleep(100);
  EXPECT_FALSE(IsIconic(frame_));
  // An unchanged caption shows that a start without a file leaves the open collection alone.
  EXPECT_EQ(CaptionOf(frame_), "Untitled - Stashwick");
}

struct SaveAnswer {
  int button;
  const char* caption_after;
};

// The order of the answers matters. Cancel keeps the modified collection, so the second start
// meets the same question again; "No" replaces the collection and therefore comes last.
TEST_F(RunningCopyTest, AModifiedCollectionIsOfferedForSavingBeforeTheHandedFileOpens) {
  const std::string path = MakeCollection("asked first.swk");
  const SaveAnswer answers[] = {
      {IDCANCEL, "Untitled - Stashwick"},
      {IDNO, "asked first.swk - Stashwick"},
  };
  ModifyRunningCollection();
  for (const SaveAnswer& answer : answers) {
    SCOPED_TRACE(answer.caption_after);
    MessageBoxWatcher watcher(answer.button, 30000);
    ProgramRun second(Quoted(path));
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(30000), 0u);
    EXPECT_EQ(WaitForCaption(answer.caption_after), answer.caption_after);
    EXPECT_TRUE(watcher.Seen());
    EXPECT_EQ(watcher.Text(), "Save changes to Untitled?");
  }
}

// The File menu's texts as they show when it opens.
std::vector<std::string> FileMenuTexts(HWND frame) {
  HMENU file = GetSubMenu(GetMenu(frame), 0);
  // The menu is not really opened, so the message that precedes its display is sent by hand; the
  // program updates the entries in response, and the texts are read afterwards.
  SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  std::vector<std::string> texts;
  for (int i = 0, count = GetMenuItemCount(file); i < count; ++i) {
    char text[MAX_PATH] = {};
    GetMenuStringA(file, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    texts.push_back(text);
  }
  return texts;
}

class RecentFileTest : public ExitQuestionTest {
 protected:
  // Goes past ExitQuestionTest::SetUp to StartupTest::SetUp, because the two entries must be in
  // the registry after the clean-up but before InitInstance reads the list.
  void SetUp() override {
    StartupTest::SetUp();
    kept_ = TempPath("recent kept.swk");
    gone_ = TempPath("recent gone.swk");
    for (const std::string& path : {kept_, gone_}) {
      CSTWDoc doc;
      doc.OnNewDocument();
      std::ofstream(path, std::ios::binary) << doc.Serialize();
    }
    UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, "software\\Varnholt\\VH\\Recent File List");
    ASSERT_TRUE(key);
    WriteRegistryString(key.get(), "File1", gone_);
    WriteRegistryString(key.get(), "File2", kept_);
    ASSERT_TRUE(app_.InitInstance());
  }
  void TearDown() override {
    // Removes kept_ alone; gone_ is deleted by the tests themselves, since its absence is part of
    // what one of them checks.
    DeleteFileA(kept_.c_str());
    StartupTest::TearDown();
  }

  std::string kept_, gone_;
};

TEST_F(RecentFileTest, AnEntryWhoseFileIsGoneLeavesMenuAndRegistryAfterTheMessage) {
  HWND frame = app_.MainWindow();
  std::vector<std::string> before = FileMenuTexts(frame);
  ASSERT_NE(std::find(before.begin(), before.end(), "&1 " + AbbreviatePath(gone_, 30)), before.end());
  // Deleted after start-up and after the menu was read, so the entry is known to have been shown
  // while its file existed.
  DeleteFileA(gone_.c_str());
  {
    MessageBoxWatcher watcher(IDOK, 8000);
    // Returns once the box has been answered, so the list is already changed when the menu is read
    // again.
    SendMessageA(frame, WM_COMMAND, ID_FILE_MRU_FIRST, 0);
    EXPECT_EQ(watcher.Text(), "Failed to open document.");
  }
  const std::vector<std::string> after = FileMenuTexts(frame);
  for (const std::string& text : after) EXPECT_EQ(text.find("gone"), std::string::npos) << text;
  // The remaining file moves up from "&2" to "&1".
  EXPECT_NE(std::find(after.begin(), after.end(), "&1 " + AbbreviatePath(kept_, 30)), after.end());
  CloseMainWindow();

  UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, "software\\Varnholt\\VH\\Recent File List");
  ASSERT_TRUE(key);
  EXPECT_EQ(ReadRegistryString(key.get(), "File1"), kept_);
  // The list written at exit is shorter than the one read at start, so the old File2 value must be
  // removed and not just left in place.
  EXPECT_EQ(ReadRegistryString(key.get(), "File2"), std::nullopt);
}

TEST_F(RecentFileTest, AnEntryWhoseFileIsThereStaysWhenTheOpenIsCancelled) {
  HWND frame = app_.MainWindow();
  // Makes the collection modified, so that opening another file first leads to the question that
  // is then cancelled.
  app_.GetDocument().InsertAtTop(0, "unsaved");
  {
    MessageBoxWatcher watcher(IDCANCEL, 8000);
    SendMessageA(frame, WM_COMMAND, ID_FILE_MRU_FIRST + 1, 0);
    EXPECT_EQ(watcher.Text(), "Save changes to Untitled?");
  }
  const std::vector<std::string> after = FileMenuTexts(frame);
  // Still at "&2": a cancelled open neither removes the entry nor moves it to the top.
  EXPECT_NE(std::find(after.begin(), after.end(), "&2 " + AbbreviatePath(kept_, 30)), after.end());
  app_.GetDocument().SetModifiedFlag(false);
  CloseMainWindow();
  DeleteFileA(gone_.c_str());
}

// The tool bar's tips are the last part of each command's prompt string,
// asked of the frame through the tool bar as the tip control shows them.
TEST_F(ExitQuestionTest, ToolBarButtonsShowTheirTips) {
  HWND bar = FindWindowExW(app_.MainWindow(), nullptr, TOOLBARCLASSNAMEW, nullptr);
  ASSERT_NE(bar, nullptr);
  HWND tips = reinterpret_cast<HWND>(SendMessageW(bar, TB_GETTOOLTIPS, 0, 0));
  ASSERT_NE(tips, nullptr);
  const std::pair<UINT, std::string> cases[] = {{ID_PASTE, "Paste"}, {ID_FILE_OPEN, "Open"}};
  for (const auto& [command, tip] : cases) {
    wchar_t text[80] = {};
    // The tip control finds a tool by the pair of owner window and id. For a tool bar button these
    // are the bar and the button's command id.
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = bar;
    tool.uId = command;
    tool.lpszText = text;
    // wParam is the room in the buffer in characters, here 80, not in bytes.
    SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(Narrow(text), tip) << command;
  }
  CloseMainWindow();
}

// A damaged collection whose name the ANSI code page cannot hold is still
// there after its failure: its entry stays.
class GreekRecentFileTest : public ExitQuestionTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    damaged_ = TempPath("\u03A3\u03C5\u03BB\u03BB\u03BF\u03B3\u03AE \u65E5\u672C.swk");
    // Opened through the wide path, since the narrow one holds UTF-8, which the ANSI file
    // functions would read as other characters. The content is no collection, so the open fails
    // although the file exists.
    std::ofstream(std::filesystem::path(Widen(damaged_)), std::ios::binary) << "not a collection";
    UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, "software\\Varnholt\\VH\\Recent File List");
    ASSERT_TRUE(key);
    WriteRegistryString(key.get(), "File1", damaged_);
    ASSERT_TRUE(app_.InitInstance());
  }
  void TearDown() override {
    DeleteFileW(Widen(damaged_).c_str());
    StartupTest::TearDown();
  }

  std::string damaged_;
};

TEST_F(GreekRecentFileTest, ADamagedFileInAnyScriptKeepsItsEntry) {
  {
    MessageBoxWatcher watcher(IDOK, 8000);
    SendMessageW(app_.MainWindow(), WM_COMMAND, ID_FILE_MRU_FIRST, 0);
    EXPECT_EQ(watcher.Text(), "Unexpected file format.");
  }
  CloseMainWindow();
  UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, "software\\Varnholt\\VH\\Recent File List");
  ASSERT_TRUE(key);
  // Unlike a file that is gone, a damaged one keeps its entry, and the name comes back from the
  // registry unchanged.
  EXPECT_EQ(ReadRegistryString(key.get(), "File1"), damaged_);
}

}  // namespace
}  // namespace stw
