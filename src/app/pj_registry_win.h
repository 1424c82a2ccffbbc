#pragma once
// Access to the program's options in the registry, made on the stack for one
// exchange: it opens HKEY_CURRENT_USER\software\<company>\<profile> (created
// when missing), selects a section under it, and reads or writes 32-bit
// values. Every failure is silent: a value that cannot be read keeps the
// variable's value.

#include <windows.h>

#include <cstdint>
#include <string>

#include "framework/handles_win.h"

namespace stw {

class Application;

class CPJRegistry {
 public:
  // bRead: Exchange reads (true) or writes (false). Opens the application key.
  CPJRegistry(Application* app, bool bRead);
  // Flushes the application key when something was written, then closes the keys.
  virtual ~CPJRegistry();
  CPJRegistry(const CPJRegistry&) = delete;
  CPJRegistry& operator=(const CPJRegistry&) = delete;

  // (Re)opens software\<company>\<profile> under `root`, creating missing
  // keys; selects no section. Whether the application key is open.
  bool Open(HKEY root);

  // Later values go to this sub-key of the application key (created when
  // missing), or to the application key itself when it cannot be opened.
  void SetSection(const std::string& name);

  // Reads: the variable changes only when the value exists as REG_DWORD.
  // Writes: stores a 4-byte REG_DWORD and marks the key for flushing.
  // The registry's error code either way.
  LONG Exchange(const char* name, std::int32_t& value);
  LONG Exchange(const char* name, bool& value);

  bool Reading() const { return m_bRead; }
  // The key values go to now (null when nothing could be opened).
  HKEY SectionKey() const { return m_hSectionKey ? m_hSectionKey.get() : m_hAppKey.get(); }

 protected:
  // Opens or creates a section under the application key; a seam so that a
  // test can make the section refuse to open.
  virtual UniqueRegKey OpenSectionKey(HKEY app_key, const std::string& name);

 private:
  void CloseKeys();

  Application* m_pApp;
  bool m_bRead;
  std::string m_strSection;
  HKEY m_hRoot = HKEY_CURRENT_USER;
  UniqueRegKey m_hAppKey;
  // Empty while values go to the application key itself.
  UniqueRegKey m_hSectionKey;
  bool m_bDirty = false;
  std::string m_strCompany;
  std::string m_strApp;
};

}  // namespace stw
