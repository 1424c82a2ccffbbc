// The screen reader's side, as a second process: asks a window for its
// accessible object (WM_GETOBJECT through Wine's oleacc) and writes what it
// answers to a file, one fact a line:
//   role R / count N / name NAME / selection ID (0: none) / focus ID (-1: none)
//   child ID ROLE STATE NAME   for each child asked for (all when none named)
//   did ID HRESULT             for do=ID: the child's default action done
// Usage: accessibility_reader HWND OUTPUT [CHILD_ID | do=CHILD_ID ...]

#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Narrow(BSTR text) {
  if (!text) return "";
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(SysStringLen(text)), nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(SysStringLen(text)), result.data(), length, nullptr, nullptr);
  SysFreeString(text);
  return result;
}

VARIANT ChildId(long id) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_I4;
  variant.lVal = id;
  return variant;
}

long LongOf(const VARIANT& variant, long otherwise) { return variant.vt == VT_I4 ? variant.lVal : otherwise; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(argv[1], nullptr, 10)));
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  IAccessible* object = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&object));
  if (FAILED(found) || !object) return 1;
  FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 1;

  const VARIANT self = ChildId(CHILDID_SELF);
  VARIANT role;
  VariantInit(&role);
  object->get_accRole(self, &role);
  long count = -1;
  object->get_accChildCount(&count);
  BSTR name = nullptr;
  object->get_accName(self, &name);
  VARIANT selection;
  VariantInit(&selection);
  object->get_accSelection(&selection);
  VARIANT focus;
  VariantInit(&focus);
  object->get_accFocus(&focus);
  std::fprintf(out, "role %ld\ncount %ld\nname %s\nselection %ld\nfocus %ld\n", LongOf(role, -1), count,
               Narrow(name).c_str(), LongOf(selection, 0), LongOf(focus, -1));

  std::vector<long> children;
  std::vector<long> actions;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("do=", 0) == 0) {
      actions.push_back(std::strtol(arg.c_str() + 3, nullptr, 10));
    } else {
      children.push_back(std::strtol(arg.c_str(), nullptr, 10));
    }
  }
  if (children.empty()) {
    for (long id = 1; id <= count; ++id) children.push_back(id);
  }
  for (long id : children) {
    const VARIANT child = ChildId(id);
    VARIANT child_role;
    VARIANT state;
    VariantInit(&child_role);
    VariantInit(&state);
    BSTR child_name = nullptr;
    object->get_accRole(child, &child_role);
    object->get_accState(child, &state);
    object->get_accName(child, &child_name);
    std::fprintf(out, "child %ld %ld %ld %s\n", id, LongOf(child_role, -1), LongOf(state, -1),
                 Narrow(child_name).c_str());
  }
  for (long id : actions) {
    BSTR action = nullptr;
    object->get_accDefaultAction(ChildId(id), &action);
    const HRESULT done = object->accDoDefaultAction(ChildId(id));
    std::fprintf(out, "did %ld %s %ld\n", id, Narrow(action).c_str(), static_cast<long>(done));
  }
  std::fclose(out);
  object->Release();
  CoUninitialize();
  return 0;
}
