#pragma once
// The application object: one per process, alive before start-up begins and
// until the process ends. It runs start-up (InitInstance), the message loop
// and shutdown (ExitInstance), owns the single document template and the
// recent-file list, and takes the application's file commands.

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "framework/command_line.h"
#include "framework/command_target.h"
#include "framework/recent_file_list.h"

namespace stw {

class FrameWindow;
class SingleDocTemplate;

class Application : public CommandTarget {
 public:
  Application();
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // HandOffToRunningCopy, or InitInstance, then the message loop until the
  // main window is gone, then ExitInstance; the process's exit code.
  int Run();

  // Before start-up: a program that runs once per session hands its work to
  // the copy already running and gives the exit code; nothing means start.
  virtual std::optional<int> HandOffToRunningCopy() { return std::nullopt; }
  virtual bool InitInstance() = 0;
  // Saves the recent-file list; the exit code.
  virtual int ExitInstance();
  // The session ends and the process with it: writes what closing the main
  // window and exiting would (the frame's state, then ExitInstance).
  void EndSession();

  // The registry home is HKEY_CURRENT_USER\software\<m_pszRegistryKey>\<m_pszProfileName>.
  void SetRegistryKey(const std::string& company);
  std::string ProfileKeyPath() const;
  std::string m_pszRegistryKey;
  std::string m_pszProfileName;

  // Loads the recent-file list (at most `max_files` entries) from the profile.
  void LoadStdProfileSettings(std::size_t max_files);
  RecentFileList& RecentFiles() { return recent_files_; }

  void AddDocTemplate(std::unique_ptr<SingleDocTemplate> doc_template);
  SingleDocTemplate* DocTemplate() const { return doc_template_.get(); }

  // Enters the document type in the current user's file associations
  // (HKEY_CURRENT_USER\Software\Classes), opening with this program;
  // nothing when the machine's association already opens with it.
  void RegisterShellFileTypes();

  // Carries out the command line: a fresh document, or the named file.
  bool ProcessShellCommand(const CommandLineInfo& info);

  void OnFileNew();
  void OnFileOpen();
  // Opens a document file in the one frame, asking first about a modified
  // document; false when it was not opened (the old document stays).
  bool OpenDocumentFile(const std::string& path);
  // Offers to save a modified document; false when the user cancelled or
  // the save failed.
  bool SaveAllModified();

  // The main window, once the first document made it.
  FrameWindow* m_pMainWnd = nullptr;
  HWND MainWindow() const;

  bool OnCommand(unsigned id) override;
  bool OnCommandState(unsigned id, CommandState& state) override;

  // Puts the recent files into a File menu in place of its "Recent File" item.
  void UpdateRecentFileMenu(HMENU menu);

 private:
  // ExitInstance inside the exception boundary; 1 when it threw.
  int ExitGuarded();
  void OnFilePrintSetup();
  void SaveRecentFileList();

  std::unique_ptr<SingleDocTemplate> doc_template_;
  RecentFileList recent_files_{0};
};

}  // namespace stw
