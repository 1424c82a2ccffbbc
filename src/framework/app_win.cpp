/*
 * Takes the process from start-up through the message loop to shutdown and carries out the file
 * commands, passing document work on to the one template. The recent-file list joins the parts: it
 * is loaded from the registry during start-up, read by the command handlers and the File menu, and
 * written back on exit. Its registry path is built from the company and profile names, so
 * SetRegistryKey has to come before LoadStdProfileSettings. Without a template the document
 * commands do nothing.
 */
#include "framework/app_win.h"

#include <commdlg.h>

#include "framework/command_ids.h"
#include "framework/doc_template_win.h"
#include "framework/frame_win.h"
#include "framework/message_box_win.h"
#include "framework/registry_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

const char kRecentFileSection[] = "Recent File List";
// Shown in the File menu with at most this many characters.
constexpr std::size_t kRecentFileDisplayLength = 30;

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// SingleDocTemplate, and the unique_ptr needs the complete type to delete it.
Application::Application() = default;
Application::~Application() = default;

HWND Application::MainWindow() const { return m_pMainWnd ? m_pMainWnd->hwnd() : nullptr; }

int Application::Run() {
  // Start-up, the loop's own work and shutdown are inside the exception
  // boundary too; window procedures have their own.
  bool started = false;
  try {
    // Returning here skips InitInstance and ExitGuarded alike.
    if (const std::optional<int> handed_off = HandOffToRunningCopy()) return *handed_off;
    started = InitInstance();
  } catch (...) {
    ReportCurrentException(MainWindow());
  }
  // Reached both when InitInstance returned false and when start-up threw; the exit code is 1
  // whatever ExitInstance returns.
  if (!started) {
    if (m_pMainWnd) m_pMainWnd->Destroy();
    ExitGuarded();
    return 1;
  }
  MSG msg;
  for (;;) {
    // The peek leaves the message in the queue for GetMessageW. With the queue empty, the idle
    // update runs once and GetMessageW then blocks, so the loop does not spin.
    try {
      // Bars show the commands' states as of the moment the queue empties.
      if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && m_pMainWnd) m_pMainWnd->OnIdleUpdate();
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      // 0 is WM_QUIT and -1 an error, after which msg holds nothing to dispatch. The quit
      // message's own code is not used: the exit code comes from ExitInstance.
      if (got == 0 || got == -1) break;
      if (m_pMainWnd && m_pMainWnd->hwnd() && m_pMainWnd->PreTranslateMessage(msg)) continue;
    } catch (...) {
      ReportCurrentException(MainWindow());
      // A message whose pre-translation threw is already off the queue, so it is dropped, not
      // dispatched.
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return ExitGuarded();
}

int Application::ExitGuarded() {
  try {
    return ExitInstance();
  } catch (...) {
    ReportCurrentException(nullptr);
    return 1;
  }
}

void Application::EndSession() {
  if (m_pMainWnd) m_pMainWnd->SaveFrameState();
  ExitInstance();
}

// SaveRecentFileList is private, so an override has to call this version or the list is not
// written.
int Application::ExitInstance() {
  SaveRecentFileList();
  return 0;
}

void Application::SetRegistryKey(const std::string& company) {
  m_pszRegistryKey = company;
  // A profile name set before this call is kept; the title is only the default.
  if (m_pszProfileName.empty()) m_pszProfileName = AppTitle();
}

std::string Application::ProfileKeyPath() const { return "software\\" + m_pszRegistryKey + "\\" + m_pszProfileName; }

void Application::LoadStdProfileSettings(std::size_t max_files) {
  // The capacity is set before the key is opened, so that a first run, with no key yet, can still
  // save its list on exit. Keep max_files within the number of ID_FILE_MRU ids, since each menu
  // entry needs its own.
  recent_files_ = RecentFileList(max_files);
  UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, ProfileKeyPath() + "\\" + kRecentFileSection);
  if (!key) return;
  std::vector<std::string> paths;
  for (std::size_t i = 1; i <= max_files; ++i) {
    // A missing value becomes an empty string, so Assign gets exactly max_files strings in their
    // numbered order.
    paths.push_back(ReadRegistryString(key.get(), "File" + std::to_string(i)).value_or(std::string()));
  }
  recent_files_.Assign(paths);
}

void Application::SaveRecentFileList() {
  // Capacity is 0 until LoadStdProfileSettings has run; leaving then keeps a stored list from
  // being wiped.
  if (recent_files_.Capacity() == 0 || m_pszRegistryKey.empty()) return;
  const std::string path = ProfileKeyPath() + "\\" + kRecentFileSection;
  UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, path);
  if (!key) return;
  // Runs to the capacity, not the size: with room for 4 and 2 paths, File1 and File2 are written
  // and File3 and File4 deleted, so dropped entries do not return at the next start.
  for (std::size_t i = 1; i <= recent_files_.Capacity(); ++i) {
    const std::string name = "File" + std::to_string(i);
    if (i <= recent_files_.Paths().size()) {
      WriteRegistryString(key.get(), name, recent_files_.Paths()[i - 1]);
    } else {
      DeleteRegistryValue(key.get(), name);
    }
  }
}

void Application::AddDocTemplate(std::unique_ptr<SingleDocTemplate> doc_template) {
  doc_template_ = std::move(doc_template);
}

void Application::RegisterShellFileTypes() {
  if (!doc_template_) return;
  const DocTemplateString& strings = doc_template_->Strings();
  if (strings.file_type_id.empty()) return;
  wchar_t wide_module[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, wide_module, MAX_PATH * 4);
  const std::string module = Narrow(wide_module);
  const std::string classes = "Software\\Classes\\";
  const std::string type_key = classes + strings.file_type_id;
  // Both parts are quoted so that spaces in the program's or the document's path do not split the
  // command.
  const std::string open_command = std::string("\"").append(module).append("\" \"%1\"");
  // The installer registered this very program for the whole machine: the
  // same keys for this user would add nothing and outlive an uninstall.
  if (UniqueRegKey machine = OpenRegistryKey(HKEY_LOCAL_MACHINE, type_key + "\\shell\\open\\command")) {
    const std::optional<std::string> command = ReadRegistryString(machine.get(), "");
    // Compared without regard to case, as Windows paths are. A machine entry for another program
    // does not stop the registration, and the user's keys then take precedence over it.
    if (command && lstrcmpiA(command->c_str(), open_command.c_str()) == 0) return;
  }
  if (UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, type_key)) {
    WriteRegistryString(key.get(), "", strings.file_type_name);
  }
  if (UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, type_key + "\\DefaultIcon")) {
    WriteRegistryString(key.get(), "", module + ",0");
  }
  if (UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, type_key + "\\shell\\open\\command")) {
    WriteRegistryString(key.get(), "", open_command);
  }
  if (strings.filter_ext.empty()) return;
  // The extension serves as the key name unchanged, so it must carry its leading dot for the shell
  // to find it.
  if (UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, classes + strings.filter_ext)) {
    WriteRegistryString(key.get(), "", strings.file_type_id);
  }
  // "New" in the shell's context menu makes an empty file, which opens as a fresh collection.
  if (UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, classes + strings.filter_ext + "\\ShellNew")) {
    WriteRegistryString(key.get(), "NullFile", "");
  }
}

bool Application::ProcessShellCommand(const CommandLineInfo& info) {
  if (!doc_template_) return false;
  if (info.action == CommandLineInfo::Action::kFileOpen) return doc_template_->OpenDocumentFile(*this, &info.file);
  return doc_template_->OpenDocumentFile(*this, nullptr);
}

void Application::OnFileNew() {
  if (doc_template_) doc_template_->OpenDocumentFile(*this, nullptr);
}

void Application::OnFileOpen() {
  if (!doc_template_) return;
  const std::string path = doc_template_->PromptForOpenFileName();
  if (!path.empty()) OpenDocumentFile(path);
}

bool Application::OpenDocumentFile(const std::string& path) {
  return doc_template_ && doc_template_->OpenDocumentFile(*this, &path);
}

// With no template there is nothing to lose, so the answer is true.
bool Application::SaveAllModified() { return !doc_template_ || doc_template_->SaveModified(); }

void Application::OnFilePrintSetup() {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = MainWindow();
  dialog.Flags = PD_PRINTSETUP;
  PrintDlgW(&dialog);
  // Both handles went in null, so PrintDlgW allocates the blocks and leaves them to the caller;
  // these holders free them on return.
  UniqueGlobal dev_mode(dialog.hDevMode);
  UniqueGlobal dev_names(dialog.hDevNames);
}

// True means the id belongs here, even if nothing could be done, as with a recent-file id past the
// end of the list.
bool Application::OnCommand(unsigned id) {
  switch (id) {
    case ID_FILE_NEW:
      OnFileNew();
      return true;
    case ID_FILE_OPEN:
      OnFileOpen();
      return true;
    case ID_FILE_SAVE:
      if (doc_template_) doc_template_->DoFileSave();
      return true;
    case ID_FILE_SAVE_AS:
      if (doc_template_) doc_template_->DoSave(/*ask_for_name=*/true);
      return true;
    case ID_FILE_PRINT_SETUP:
      OnFilePrintSetup();
      return true;
    case ID_APP_EXIT:
      if (m_pMainWnd) m_pMainWnd->CloseFrame();
      return true;
    default:
      break;
  }
  if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
    const std::size_t index = id - ID_FILE_MRU_FIRST;
    if (index < recent_files_.Paths().size()) {
      // A copy: a successful open reorders the list.
      const std::string path = recent_files_.Paths()[index];
      // A file that is gone leaves the list once its failure was shown (a
      // cancelled question or a damaged file keeps the entry).
      if (!OpenDocumentFile(path) && GetFileAttributesW(Widen(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
        recent_files_.Remove(path);
      }
    }
    return true;
  }
  return false;
}

// Covers the same ids as OnCommand; a command added to one needs adding to the other.
bool Application::OnCommandState(unsigned id, CommandState& state) {
  switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_PRINT_SETUP:
    case ID_APP_EXIT:
      state = CommandState{true, false};
      return true;
    default:
      break;
  }
  if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
    // With 3 paths, ID_FILE_MRU_FIRST + 2 gives true and + 3 gives false. An empty list gives
    // false for the first id too, which suits the grayed placeholder.
    state = CommandState{id - ID_FILE_MRU_FIRST < recent_files_.Paths().size(), false};
    return true;
  }
  return false;
}

void Application::UpdateRecentFileMenu(HMENU menu) {
  // Where the entries go: the position of the first entry or of "Recent File".
  int position = -1;
  // A submenu's id comes back as -1 and matches nothing; a failed count is -1 as well, so the loop
  // is skipped and the menu stays as it was.
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    const UINT id = GetMenuItemID(menu, i);
    if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
      position = i;
      break;
    }
  }
  if (position < 0) return;
  // Only items at or after `position` are deleted, so it still marks the right place afterwards.
  // Ids not in the menu are simply not found.
  for (UINT id = ID_FILE_MRU_FIRST; id <= ID_FILE_MRU_LAST; ++id) DeleteMenu(menu, id, MF_BYCOMMAND);
  const std::vector<std::string>& paths = recent_files_.Paths();
  if (paths.empty()) {
    // The placeholder carries the first recent-file id so that the next call can find the place
    // again.
    InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FIRST,
                L"Recent File");
    return;
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string text = RecentFileMenuText(i, AbbreviatePath(paths[i], kRecentFileDisplayLength));
    // Id and position advance together: with position 8, the second path goes to position 9 as
    // ID_FILE_MRU_FIRST + 1, which OnCommand turns back into index 1.
    InsertMenuW(menu, static_cast<UINT>(position) + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                ID_FILE_MRU_FIRST + i, Widen(text).c_str());
  }
}

}  // namespace stw
