#pragma once
// Screen-reader access (MSAA) for the controls we draw ourselves. A control
// describes itself through the narrow AccessibleSource, asked afresh at each
// query, so that nothing is copied and no child object is ever built: the
// children are plain child ids 1..ChildCount(). The control keeps an
// AccessibleHost, which answers WM_GETOBJECT and raises the win events.

#include <windows.h>
#include <oleacc.h>

#include <string>

// The objects are handed to screen readers through COM marshalling, in the
// apartment the application enters.
#include "framework/com_apartment_win.h"

namespace stw {

class AccessibleSource {
 public:
  virtual ~AccessibleSource() = default;

  // ROLE_SYSTEM_... of the control and of each of its children.
  virtual long Role() const = 0;
  virtual long ChildRole() const { return 0; }
  // The control's own name ("" for none).
  virtual std::string Name() const = 0;
  virtual int ChildCount() const { return 0; }
  // Index 0-based, below ChildCount().
  virtual std::string ChildName(int) const { return {}; }
  // The selected child, -1 for none.
  virtual int SelectedChild() const { return -1; }
  // The child's rectangle in the control's client coordinates; false when
  // it is not shown.
  virtual bool ChildRect(int, RECT&) const { return false; }
  // What the default action is called ("" for none), for the control itself
  // (child -1) or a child, and doing it.
  virtual std::string DefaultAction(int) const { return {}; }
  virtual bool DoDefaultAction(int) { return false; }
};

// A window's text as a name: without the "&" that marks an access key.
std::string AccessibleWindowName(HWND window);

class AccessibleObject;

class AccessibleHost {
 public:
  explicit AccessibleHost(AccessibleSource& source) : source_(source) {}
  // Clients may keep the object after the control is gone: it is cut off
  // from the control then and answers that it is disconnected.
  ~AccessibleHost();
  AccessibleHost(const AccessibleHost&) = delete;
  AccessibleHost& operator=(const AccessibleHost&) = delete;

  // WM_GETOBJECT of `window`: true with `result` set when the client area
  // was asked for.
  bool OnGetObject(HWND window, WPARAM wparam, LPARAM lparam, LRESULT& result);

  // EVENT_OBJECT_SELECTION and, when the control has the focus,
  // EVENT_OBJECT_FOCUS for child `index` (0-based).
  static void NotifySelection(HWND window, int index);

 private:
  AccessibleSource& source_;
  AccessibleObject* object_ = nullptr;
};

}  // namespace stw
