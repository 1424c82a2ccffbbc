/*
 * Opens the program's registry key on construction and moves 32-bit values through it in the
 * direction fixed by m_bRead. SetSection points later Exchange calls at a sub-key, and SectionKey
 * falls back to the application key while no sub-key is open. A write sets the dirty flag, and
 * CloseKeys, run by the destructor and by a reopen, then flushes before it lets the keys go.
 */
#include "app/pj_registry_win.h"

#include "framework/app_win.h"
#include "framework/registry_win.h"
#include "base/wide_text_win.h"

namespace stw {

// The registry key and profile name must be set on the application before this, as both are copied
// here to build the path.
CPJRegistry::CPJRegistry(Application* app, bool bRead)
    : m_pApp(app), m_bRead(bRead), m_strCompany(app->m_pszRegistryKey), m_strApp(app->m_pszProfileName) {
  Open(m_hRoot);
}

CPJRegistry::~CPJRegistry() { CloseKeys(); }

void CPJRegistry::CloseKeys() {
  if (m_bDirty && m_hAppKey) RegFlushKey(m_hAppKey.get());
  m_hSectionKey.reset();
  m_hAppKey.reset();
  m_bDirty = false;
}

bool CPJRegistry::Open(HKEY root) {
  CloseKeys();
  m_hRoot = root;
  m_strSection.clear();
  UniqueRegKey software = OpenRegistryKey(root, "software", KEY_READ | KEY_WRITE);
  if (!software) return false;
  UniqueRegKey company = CreateRegistryKey(software.get(), m_strCompany);
  if (!company) return false;
  m_hAppKey = CreateRegistryKey(company.get(), m_strApp);
  return static_cast<bool>(m_hAppKey);
}

void CPJRegistry::SetSection(const std::string& name) {
  m_hSectionKey.reset();
  m_strSection = name;
  if (m_hAppKey) m_hSectionKey = OpenSectionKey(m_hAppKey.get(), name);
}

UniqueRegKey CPJRegistry::OpenSectionKey(HKEY app_key, const std::string& name) {
  return CreateRegistryKey(app_key, name);
}

LONG CPJRegistry::Exchange(const char* name, std::int32_t& value) {
  HKEY key = SectionKey();
  if (!key) return ERROR_INVALID_HANDLE;
  if (m_bRead) {
    DWORD type = 0;
    DWORD stored = 0;
    DWORD size = sizeof stored;
    const LONG result = RegQueryValueExW(key, Widen(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size);
    if (result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof stored) {
      value = static_cast<std::int32_t>(stored);
    }
    // A 4-byte value of another type also gives ERROR_SUCCESS with the variable untouched, so
    // success alone does not mean it was read.
    return result;
  }
  const DWORD stored = static_cast<DWORD>(value);
  m_bDirty = true;
  return RegSetValueExW(key, Widen(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored);
}

LONG CPJRegistry::Exchange(const char* name, bool& value) {
  // Starting from the current value lets a failed read hand it back unchanged; a stored 5 reads as
  // true.
  std::int32_t number = value ? 1 : 0;
  const LONG result = Exchange(name, number);
  value = number != 0;
  return result;
}

}  // namespace stw
