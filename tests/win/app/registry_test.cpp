// The four options through ExchangeSettings on Wine's real registry, under
// HKEY_CURRENT_USER\software\Varnholt\VH; the test removes what it made.

#include <gtest/gtest.h>

#include "app/pj_registry_win.h"
#include "app/sdidocview_app_win.h"
#include "framework/registry_win.h"

namespace stw {
namespace {

const char kCompanyKey[] = "software\\Varnholt";
const char kSettingsKey[] = "software\\Varnholt\\VH\\Settings";

// Each test gets its own fixture object and so a new app_ with default options. The registry is
// shared between tests, which is why the keys are deleted both before and after each one.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, kCompanyKey);
    NameTheKeys(app_);
  }
  // The whole company key goes, whatever was in it, including settings that the current user had
  // there.
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kCompanyKey); }

  // Company and profile name together form the key path software\Varnholt\VH. Every application
  // object here needs both before its first ExchangeSettings, or it would not meet the keys the
  // tests look at.
  static void NameTheKeys(CSDIDOCVIEWApp& app) {
    app.SetRegistryKey("Varnholt");
    app.m_pszProfileName = "VH";
  }

  // Reads the value without going through the application's own code. A missing key, a missing
  // value, another type or another size all give nullopt, so comparing with a number also proves
  // that a DWORD was stored.
  static std::optional<DWORD> StoredDword(const char* key_path, const char* name) {
    UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, key_path);
    if (!key) return std::nullopt;
    DWORD type = 0, value = 0, size = sizeof value;
    if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != 4) {
      return std::nullopt;
    }
    return value;
  }

  CSDIDOCVIEWApp app_;
};

TEST_F(RegistryTest, FirstStartKeepsDefaultsCreatesTheKeysAndExitWritesAllFour) {
  // True reads the options from the registry, false writes them to it.
  app_.ExchangeSettings(true);
  EXPECT_EQ(app_.m_bAskCopy, 0);
  EXPECT_EQ(app_.m_bAskPaste, 0);
  EXPECT_EQ(app_.m_bAutoActivate, 1);
  EXPECT_EQ(app_.m_bAutoMove, 0);
  EXPECT_TRUE(OpenRegistryKey(HKEY_CURRENT_USER, kSettingsKey));
  EXPECT_FALSE(StoredDword(kSettingsKey, "AutoActivate"));  // reading writes nothing

  app_.ExchangeSettings(false);
  EXPECT_EQ(StoredDword(kSettingsKey, "AskCopy"), 0u);
  EXPECT_EQ(StoredDword(kSettingsKey, "AskPaste"), 0u);
  EXPECT_EQ(StoredDword(kSettingsKey, "AutoActivate"), 1u);
  EXPECT_EQ(StoredDword(kSettingsKey, "AutoMove"), 0u);
  EXPECT_EQ(app_.m_nHotKey, 0) << "no hotkey unless the user sets one";
  EXPECT_EQ(StoredDword(kSettingsKey, "HotKey"), 0u);
}

TEST_F(RegistryTest, TheHotKeySurvivesARestart) {
  app_.ExchangeSettings(true);
  // The low byte 0x4B is the key 'K', the high byte 0x06 the two modifiers.
  app_.m_nHotKey = 0x064B;  // Ctrl+Alt+K
  app_.ExchangeSettings(false);
  EXPECT_EQ(StoredDword(kSettingsKey, "HotKey"), 0x064Bu);

  // A second application object stands for the next start: it shares nothing with app_ but the
  // registry.
  CSDIDOCVIEWApp second_run;
  NameTheKeys(second_run);
  second_run.ExchangeSettings(true);
  EXPECT_EQ(second_run.m_nHotKey, 0x064B);
}

TEST_F(RegistryTest, TheIgnoredProgramsSurviveARestartAsAStringList) {
  app_.ExchangeSettings(true);
  EXPECT_TRUE(app_.m_arrIgnoredPrograms.empty()) << "no program is ignored unless the user says so";
  app_.m_arrIgnoredPrograms = {"keepass.exe", "mstsc.exe", "\u30C6\u30B9\u30C8.exe"};
  app_.ExchangeSettings(false);
  UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, kSettingsKey);
  ASSERT_TRUE(key);
  EXPECT_EQ(ReadRegistryStringList(key.get(), "IgnoredPrograms"), app_.m_arrIgnoredPrograms);

  CSDIDOCVIEWApp second_run;
  NameTheKeys(second_run);
  second_run.ExchangeSettings(true);
  EXPECT_EQ(second_run.m_arrIgnoredPrograms, app_.m_arrIgnoredPrograms);

  // Emptied, the list is stored empty and read back empty.
  second_run.m_arrIgnoredPrograms.clear();
  second_run.ExchangeSettings(false);
  CSDIDOCVIEWApp third_run;
  NameTheKeys(third_run);
  third_run.ExchangeSettings(true);
  EXPECT_TRUE(third_run.m_arrIgnoredPrograms.empty());
}

TEST_F(RegistryTest, AStringValueIsIgnoredAndReplacedByADwordAtExit) {
  UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, kSettingsKey);
  // A string "1" would turn the option on if its type were not looked at, so the 0 below shows
  // that the type counts.
  ASSERT_TRUE(WriteRegistryString(key.get(), "AutoMove", "1"));
  app_.ExchangeSettings(true);
  EXPECT_EQ(app_.m_bAutoMove, 0);
  app_.ExchangeSettings(false);
  EXPECT_EQ(StoredDword(kSettingsKey, "AutoMove"), 0u);
}

TEST_F(RegistryTest, AStoredFiveCountsAsOnAndIsKeptUnlessFlipped) {
  const DWORD five = 5;
  UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, kSettingsKey);
  ASSERT_EQ(RegSetValueExA(key.get(), "AutoMove", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), 4),
            ERROR_SUCCESS);
  app_.ExchangeSettings(true);
  EXPECT_NE(app_.m_bAutoMove, 0);
  app_.ExchangeSettings(false);
  EXPECT_EQ(StoredDword(kSettingsKey, "AutoMove"), 5u);

  // Flipping goes from 5 to 0 and then to 1: the odd value survives only as long as nobody touches
  // the option.
  Flip(app_.m_bAutoMove);
  app_.ExchangeSettings(false);
  EXPECT_EQ(StoredDword(kSettingsKey, "AutoMove"), 0u);
  Flip(app_.m_bAutoMove);
  app_.ExchangeSettings(false);
  EXPECT_EQ(StoredDword(kSettingsKey, "AutoMove"), 1u);
}

TEST_F(RegistryTest, FollowingSurvivesARestartAndCaptureSwitchesDoNot) {
  app_.ExchangeSettings(true);
  Flip(app_.m_bAutoMove);
  app_.m_bStopAllCollects = app_.m_bStopTextCollects = app_.m_bStopFilesCollects = app_.m_bStopPicturesCollects = 1;
  app_.ExchangeSettings(false);

  CSDIDOCVIEWApp second_run;
  NameTheKeys(second_run);
  second_run.ExchangeSettings(true);
  EXPECT_EQ(second_run.m_bAutoMove, 1);
  EXPECT_EQ(second_run.m_bStopAllCollects, 0);
  EXPECT_EQ(second_run.m_bStopTextCollects, 0);
  EXPECT_EQ(second_run.m_bStopFilesCollects, 0);
  EXPECT_EQ(second_run.m_bStopPicturesCollects, 0);
  EXPECT_EQ(second_run.m_hTargetWnd, nullptr);
}

// A "Settings" key that refuses to open: values go to the application key.
class RefusingSection : public CPJRegistry {
 public:
  using CPJRegistry::CPJRegistry;

 protected:
  // An empty handle is what a failed open looks like to the base class, which makes the fallback
  // testable without changing any access rights.
  UniqueRegKey OpenSectionKey(HKEY, const std::string&) override { return UniqueRegKey(); }
};

TEST_F(RegistryTest, WithoutTheSettingsKeyValuesGoToTheApplicationKey) {
  {
    // The scope ends the writing registry object before the stored values are looked at.
    RefusingSection registry(&app_, /*bRead=*/false);
    app_.m_bAutoMove = 1;
    CSDIDOCVIEWApp::ExchangeSettings(registry, app_);
  }
  EXPECT_EQ(StoredDword("software\\Varnholt\\VH", "AutoMove"), 1u);
  EXPECT_EQ(StoredDword("software\\Varnholt\\VH", "AutoActivate"), 1u);
  // The same value must not show up under Settings as well, or a later normal start would find two
  // of them.
  EXPECT_FALSE(StoredDword(kSettingsKey, "AutoMove"));

  CSDIDOCVIEWApp second_run;
  NameTheKeys(second_run);
  // The reader is refused the section too, so it has to look where the writer put the values.
  RefusingSection registry(&second_run, /*bRead=*/true);
  CSDIDOCVIEWApp::ExchangeSettings(registry, second_run);
  // 1 differs from the default 0, so it can only have come from the application key.
  EXPECT_EQ(second_run.m_bAutoMove, 1);
}

}  // namespace
}  // namespace stw
