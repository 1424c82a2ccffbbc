/*
 * Two kinds of scope guard are built here. UniqueHandle keeps one handle and leaves to a traits
 * struct what counts as empty and how to release, so the aliases differ only in their traits. The
 * later classes pair an opening call in the constructor with its closing call in the destructor,
 * and except for PaintScope they skip the closing call when the opening one gave nothing. Guards
 * in one scope end in reverse order of declaration, so whatever a guard depends on must be
 * declared before it.
 */
#pragma once
// Move-only owners for Win32 handles, GDI objects and paired calls, so that
// every path out of a function releases what it took.

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace stw {

// A handle with one release function. Traits: `using Handle = ...;`,
// `static Handle Invalid()`, `static void Release(Handle)`.
template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle h) : handle_(h) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  // The source is emptied before the old handle here is released, so at no moment do two objects
  // own the same handle.
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Handle get() const { return handle_; }
  // Emptiness is judged by the traits and not by null: a UniqueFile is empty at
  // INVALID_HANDLE_VALUE, a UniqueMenu at nullptr.
  explicit operator bool() const { return handle_ != Traits::Invalid(); }
  // Gives up ownership without releasing; the caller must now free the handle or pass it to
  // something that does.
  Handle release() { return std::exchange(handle_, Traits::Invalid()); }
  // The new handle is stored before the old one is released. Passing the handle already held would
  // release it and keep the dead value.
  void reset(Handle h = Traits::Invalid()) {
    Handle old = std::exchange(handle_, h);
    if (old != Traits::Invalid()) Traits::Release(old);
  }

 private:
  Handle handle_ = Traits::Invalid();
};

namespace handle_traits {
// One template serves fonts, bitmaps, brushes, pens and regions because DeleteObject takes them
// all. An object must be selected out of its device context before it is deleted.
template <class H>
struct GdiObject {
  using Handle = H;
  static H Invalid() { return nullptr; }
  static void Release(H h) { DeleteObject(h); }
};
// For contexts made by CreateCompatibleDC or CreateDC; one from GetDC needs ReleaseDC and belongs
// in WindowDC.
struct MemoryDC {
  using Handle = HDC;
  static HDC Invalid() { return nullptr; }
  static void Release(HDC h) { DeleteDC(h); }
};
// For icons the program created or loaded unshared; shared icons must not be destroyed.
struct Icon {
  using Handle = HICON;
  static HICON Invalid() { return nullptr; }
  static void Release(HICON h) { DestroyIcon(h); }
};
struct Cursor {
  using Handle = HCURSOR;
  static HCURSOR Invalid() { return nullptr; }
  static void Release(HCURSOR h) { DestroyCursor(h); }
};
// DestroyMenu also destroys the sub-menus. A menu attached to a window is destroyed with that
// window, so its owner must release() it by then.
struct Menu {
  using Handle = HMENU;
  static HMENU Invalid() { return nullptr; }
  static void Release(HMENU h) { DestroyMenu(h); }
};
// FreeLibrary drops one reference, so this suits handles from LoadLibrary, not those from
// GetModuleHandle, which adds none.
struct Module {
  using Handle = HMODULE;
  static HMODULE Invalid() { return nullptr; }
  static void Release(HMODULE h) { FreeLibrary(h); }
};
struct RegistryKey {
  using Handle = HKEY;
  static HKEY Invalid() { return nullptr; }
  static void Release(HKEY h) { RegCloseKey(h); }
};
// A block accepted by SetClipboardData belongs to the system and must be taken out with release().
struct GlobalMemory {
  using Handle = HGLOBAL;
  static HGLOBAL Invalid() { return nullptr; }
  static void Release(HGLOBAL h) { GlobalFree(h); }
};
struct ImageList {
  using Handle = HIMAGELIST;
  static HIMAGELIST Invalid() { return nullptr; }
  static void Release(HIMAGELIST h) { ImageList_Destroy(h); }
};
// For objects whose creation reports failure as null, such as events, threads and file mappings.
struct Kernel {
  using Handle = HANDLE;
  static HANDLE Invalid() { return nullptr; }
  static void Release(HANDLE h) { CloseHandle(h); }
};
// CreateFile reports failure as INVALID_HANDLE_VALUE, not as null.
struct File {
  using Handle = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Release(HANDLE h) { CloseHandle(h); }
};
// A FindFirstFile search, closed with FindClose.
struct FileSearch {
  using Handle = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Release(HANDLE h) { FindClose(h); }
};
struct AcceleratorTable {
  using Handle = HACCEL;
  static HACCEL Invalid() { return nullptr; }
  static void Release(HACCEL h) { DestroyAcceleratorTable(h); }
};
}  // namespace handle_traits

using UniqueFont = UniqueHandle<handle_traits::GdiObject<HFONT>>;
using UniqueBitmap = UniqueHandle<handle_traits::GdiObject<HBITMAP>>;
using UniqueBrush = UniqueHandle<handle_traits::GdiObject<HBRUSH>>;
using UniquePen = UniqueHandle<handle_traits::GdiObject<HPEN>>;
using UniqueRegion = UniqueHandle<handle_traits::GdiObject<HRGN>>;
using UniqueMemoryDC = UniqueHandle<handle_traits::MemoryDC>;
using UniqueIcon = UniqueHandle<handle_traits::Icon>;
using UniqueCursor = UniqueHandle<handle_traits::Cursor>;
using UniqueMenu = UniqueHandle<handle_traits::Menu>;
using UniqueModule = UniqueHandle<handle_traits::Module>;
using UniqueRegKey = UniqueHandle<handle_traits::RegistryKey>;
using UniqueGlobal = UniqueHandle<handle_traits::GlobalMemory>;
using UniqueImageList = UniqueHandle<handle_traits::ImageList>;
using UniqueKernelHandle = UniqueHandle<handle_traits::Kernel>;
using UniqueFile = UniqueHandle<handle_traits::File>;
using UniqueFileSearch = UniqueHandle<handle_traits::FileSearch>;
using UniqueAccelerators = UniqueHandle<handle_traits::AcceleratorTable>;

// GetDC / ReleaseDC.
class WindowDC {
 public:
  // A null window gives the context of the whole screen; the same value goes back to ReleaseDC.
  explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// BeginPaint / EndPaint.
class PaintScope {
 public:
  // Meant for WM_PAINT: BeginPaint validates the update region, without which the system would
  // keep sending the message.
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
  ~PaintScope() { EndPaint(hwnd_, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC get() const { return dc_; }
  const PAINTSTRUCT& info() const { return ps_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// SelectObject, undone at scope end.
class SelectedObject {
 public:
  // A null object selects nothing, and the destructor then has nothing to undo. The object must
  // outlive this guard, so that it is no longer selected when it is deleted.
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (previous_) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// SaveDC / RestoreDC: every attribute of the context back as on entry.
class SavedDC {
 public:
  // SaveDC returns 0 on failure, which the destructor takes as nothing to restore. Restoring by id
  // also discards states saved later and not yet restored.
  explicit SavedDC(HDC dc) : dc_(dc), id_(SaveDC(dc)) {}
  ~SavedDC() {
    if (id_) RestoreDC(dc_, id_);
  }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  HDC dc_;
  int id_;
};

// GlobalLock / GlobalUnlock.
class GlobalLockGuard {
 public:
  explicit GlobalLockGuard(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
  ~GlobalLockGuard() {
    if (data_) GlobalUnlock(block_);
  }
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
  void* get() const { return data_; }
  // The size comes from GlobalSize, which can exceed the size asked for at allocation, so it
  // bounds the data but does not give its exact length.
  SIZE_T size() const { return data_ ? GlobalSize(block_) : 0; }

 private:
  HGLOBAL block_;
  void* data_;
};

// OpenClipboard / CloseClipboard: whoever opened it closes it, on every path.
// With attempts > 1, a clipboard that another program holds open is tried
// again, `pause_ms` apart.
class ClipboardOpening {
 public:
  explicit ClipboardOpening(HWND owner, int attempts = 1, DWORD pause_ms = 10) {
    open_ = OpenClipboard(owner) != FALSE;
    // The first try is made above, so attempts = 3 with a pause of 10 means at most two more tries
    // and about 20 ms asleep. The calling thread is blocked meanwhile.
    for (int attempt = 1; !open_ && attempt < attempts; ++attempt) {
      Sleep(pause_ms);
      open_ = OpenClipboard(owner) != FALSE;
    }
  }
  ~ClipboardOpening() {
    if (open_) CloseClipboard();
  }
  ClipboardOpening(const ClipboardOpening&) = delete;
  ClipboardOpening& operator=(const ClipboardOpening&) = delete;
  bool is_open() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace stw
