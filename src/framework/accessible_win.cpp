/*
 * Presents a window and its items to accessibility clients as one IAccessible object with numbered
 * children. AccessibleHost creates the object when a client first asks and holds a reference of
 * its own, while clients may hold more. Answers about items are read from the source at the time
 * of the call, after Check has accepted the child id and Index has converted it. When the host
 * goes it disconnects the object, so a client that still holds it gets CO_E_OBJNOTCONNECTED where
 * the source would be needed.
 */
#include "framework/accessible_win.h"

#include "base/wide_text_win.h"

namespace stw {
namespace {

// The program's UTF-8 text as a BSTR; null for "".
BSTR ToBstr(const std::string& text) {
  // Callers turn the null into S_FALSE, the reply for "no such text".
  if (text.empty()) return nullptr;
  const std::wstring wide = Widen(text);
  // The client that receives the string owns it and frees it. The length is passed along, so the
  // text is not measured again.
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

void SetChildId(VARIANT* variant, long id) {
  VariantInit(variant);
  variant->vt = VT_I4;
  variant->lVal = id;
}

}  // namespace

// One IAccessible over a source, alive as long as its clients hold it.
class AccessibleObject final : public IAccessible {
 public:
  AccessibleObject(HWND window, AccessibleSource& source) : window_(window), source_(&source) {}
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  // Called by the host before it drops its reference; from then on source_ must not be followed,
  // as its owner may be gone.
  void Disconnect() { source_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown in a single line, so one pointer
    // serves all three.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because references_ no longer exists after "delete this".
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: clients use the IAccessible methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    // Zero type descriptions agrees with the E_NOTIMPL of the other three methods.
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!source_) return CO_E_OBJNOTCONNECTED;
    // This object stands for the client area, so its parent is the system's object for the same
    // window, not the parent window.
    return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    if (!source_) return CO_E_OBJNOTCONNECTED;
    *count = source_->ChildCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    const HRESULT checked = Check(child);
    // Children are simple elements, not objects of their own.
    return FAILED(checked) ? checked : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    // Check has passed, so source_ is set and the index is in range: id 0 gives -1, the control,
    // and id 3 gives child 2.
    const int index = Index(child);
    *name = ToBstr(index < 0 ? source_->Name() : source_->ChildName(index));
    return *name ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return NoText(child, value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return NoText(child, text); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override { return NoText(child, text); }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
    return NoText(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    VariantInit(role);
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    SetChildId(role, Index(child) < 0 ? source_->Role() : source_->ChildRole());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    VariantInit(state);
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    // GetFocus knows the focus of the calling thread only, so this is meaningful on the window's
    // own thread.
    const bool focused = GetFocus() == window_;
    const int index = Index(child);
    long bits = STATE_SYSTEM_FOCUSABLE;
    if (index < 0) {
      if (focused) bits |= STATE_SYSTEM_FOCUSED;
      if (!IsWindowVisible(window_)) bits |= STATE_SYSTEM_INVISIBLE;
      if (!IsWindowEnabled(window_)) bits |= STATE_SYSTEM_UNAVAILABLE;
    } else {
      bits |= STATE_SYSTEM_SELECTABLE;
      RECT rect;
      // A child without a rectangle is not on view. It still exists for the client, but is marked
      // as hidden.
      if (!source_->ChildRect(index, rect)) bits |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
      // The selected child keeps its selection when the window loses the focus; the focused bit
      // goes.
      if (index == source_->SelectedChild()) bits |= focused ? STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED
                                                              : STATE_SYSTEM_SELECTED;
    }
    SetChildId(state, bits);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!source_) return CO_E_OBJNOTCONNECTED;
    // S_FALSE with an empty variant says that neither the control nor a child has the focus.
    if (GetFocus() != window_) return S_FALSE;
    const int selected = source_->SelectedChild();
    // Ids start at 1 for children: selected index 0 is reported as 1. With nothing selected the
    // control itself has the focus.
    SetChildId(focus, selected < 0 ? CHILDID_SELF : selected + 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    if (!source_) return CO_E_OBJNOTCONNECTED;
    const int selected = source_->SelectedChild();
    // No selection leaves the variant empty, where get_accFocus would name the control.
    if (selected < 0) return S_FALSE;
    SetChildId(selection, selected + 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    *action = ToBstr(source_->DefaultAction(Index(child)));
    return *action ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    RECT rect{};
    const int index = Index(child);
    if (index < 0) {
      GetClientRect(window_, &rect);
    } else if (!source_->ChildRect(index, rect)) {
      // The four results stay 0 for a child that has no rectangle.
      return S_FALSE;
    }
    // Clients expect screen coordinates. Mapping both corners in one call lets Windows treat them
    // as a rectangle, which keeps left and right in order in a mirrored window.
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (end) VariantInit(end);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (!child) return E_POINTER;
    VariantInit(child);
    if (!source_) return CO_E_OBJNOTCONNECTED;
    POINT point{x, y};
    ScreenToClient(window_, &point);
    RECT client{};
    GetClientRect(window_, &client);
    // The point arrives in screen coordinates and was converted above; outside the client area the
    // variant stays empty.
    if (!PtInRect(&client, point)) return S_FALSE;
    SetChildId(child, CHILDID_SELF);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    // The source refuses by returning false, for the control (-1) as well as for a child.
    return source_->DoDefaultAction(Index(child)) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so that Release is the way to end the object; it cannot live on the stack or be
  // deleted from outside.
  ~AccessibleObject() = default;

  // S_OK for the control itself or one of its children.
  HRESULT Check(const VARIANT& child) const {
    // Has to come first, because the range test below calls the source.
    if (!source_) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    // With 5 children the ids 0 to 5 are accepted and 6 is refused. Methods that use Index rely on
    // this range.
    return child.lVal >= 0 && child.lVal <= source_->ChildCount() ? S_OK : E_INVALIDARG;
  }
  // The child's 0-based index, -1 for the control itself.
  static int Index(const VARIANT& child) { return static_cast<int>(child.lVal) - 1; }

  // Shared reply of the text properties this object does not offer: a bad id is still an error, a
  // good one gets S_FALSE and null.
  HRESULT NoText(const VARIANT& child, BSTR* text) const {
    if (!text) return E_POINTER;
    *text = nullptr;
    const HRESULT checked = Check(child);
    return FAILED(checked) ? checked : S_FALSE;
  }

  // Starts at 1 for the creator, AccessibleHost, which gives it back in its destructor.
  LONG references_ = 1;
  HWND window_;
  // Not owned; null once disconnected.
  AccessibleSource* source_;
};

// Drops the markers of keyboard mnemonics from the window's text: "&Find" becomes "Find" and "A &&
// B" becomes "A & B". An "&" at the very end has nothing to mark and stays.
std::string AccessibleWindowName(HWND window) {
  const std::string text = WindowText(window);
  std::string name;
  for (const char* c = text.c_str(); *c; ++c) {
    if (*c == '&' && c[1] != '\0') ++c;  // "&&" stands for one "&"
    name += *c;
  }
  return name;
}

AccessibleHost::~AccessibleHost() {
  if (!object_) return;
  // Must precede Release, which may delete the object; if clients keep it alive, it no longer
  // points at the source.
  object_->Disconnect();
  object_->Release();
}

bool AccessibleHost::OnGetObject(HWND window, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  // The object id arrives as a DWORD; on 64 bits it is not sign-extended.
  if (static_cast<LONG>(static_cast<DWORD>(lparam)) != OBJID_CLIENT) return false;
  // Made on the first request and reused afterwards, so a host serves one window: the one passed
  // in that first call.
  if (!object_) object_ = new AccessibleObject(window, source_);
  // Takes a reference of its own for the client, so the host's stays untouched.
  result = LresultFromObject(__uuidof(IAccessible), wparam, object_);
  return true;
}

void AccessibleHost::NotifySelection(HWND window, int index) {
  // A cleared selection is not announced.
  if (index < 0) return;
  NotifyWinEvent(EVENT_OBJECT_SELECTION, window, OBJID_CLIENT, index + 1);
  // Both events carry the 1-based child id that Check accepts, so index 2 goes out as 3. The focus
  // event is sent only if the window has the focus, as otherwise a screen reader would be drawn to
  // a control not in use.
  if (GetFocus() == window) NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, index + 1);
}

}  // namespace stw
