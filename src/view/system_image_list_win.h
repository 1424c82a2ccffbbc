#pragma once
// The system's list of small file-type icons, shared by every program: the
// file list control draws the icon of each path from it. It is never ours
// to destroy.

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "view/file_icon_cache.h"

namespace stw {

class CSystemImageList {
 public:
  // Asks the shell for the list through the temporary directory's icon.
  CSystemImageList();
  ~CSystemImageList();
  CSystemImageList(const CSystemImageList&) = delete;
  CSystemImageList& operator=(const CSystemImageList&) = delete;

  HIMAGELIST get() const { return list_; }

  static int LiveInstances() { return s_nInstances; }

 private:
  HIMAGELIST list_ = nullptr;
  static int s_nInstances;
};

// Program-wide: made at start, before any view.
extern CSystemImageList g_SystemImageList;

// The disk and the shell behind the clip window's icon cache: a path's
// stamp from its attributes, its icon from SHGetFileInfo (looked up on
// disk; 0 when the lookup fails, as for a path that no longer exists).
// A path on a network share or a network drive is never looked up: a
// disconnected one would hold the window's thread for seconds. It gets no
// stamp and the generic icon of its name's extension.
class ShellFileIcons : public FileIconSource {
 public:
  FileStamp Stamp(const std::string& path) override;
  int LookUpIcon(const std::string& path) override;
};

}  // namespace stw
