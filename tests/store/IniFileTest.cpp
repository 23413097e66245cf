/*
 * Tests the INI reader and writer and the two files built on it, the update-dates file and the
 * install config. IniFile looks sections and keys up without regard to case. On rewrite it keeps
 * comments, blank lines and order, puts a new key at the end of its section and a new section at
 * the end of the text. ReadUpdateDates falls back to defaults when no file exists, and the install
 * config shipped with the sources has to equal a default-constructed InstallConfig.
 */
#include <gtest/gtest.h>

#include "store/IniFile.h"
#include "store/InstallConfig.h"
#include "store/StoreFile.h"
#include "store/UpdateIni.h"
#include "support/TempDir.h"

namespace qorvane::store {
namespace {

TEST(IniFile, ReadsAndWritesKeepingCommentsAndOrder) {
  IniFile ini;
  ini.Parse("; note\r\n[Main]\r\nLastUpdate = 2005-1-1\r\n\r\n[other]\r\nx=1\r\n");
  EXPECT_EQ(ini.Get("main", "lastupdate", ""), "2005-1-1");
  EXPECT_EQ(ini.Get("main", "missing", "fallback"), "fallback");
  EXPECT_EQ(ini.Get("nosection", "x", "f"), "f");
  ini.Set("main", "LastCheck", "2026-12-16 08:00");
  // The CR LF inside the value is dropped, so it can neither end the line nor open a section;
  // "[evil]" stays part of the value.
  ini.Set("main", "LastUpdate", "2009-1-1\r\n[evil]");
  ini.Set("new", "k", "v");
  // Spaces around '=' go on rewrite. LastCheck lands right after LastUpdate, before the blank
  // line, and [new] is appended at the end.
  EXPECT_EQ(ini.Text(),
            "; note\r\n[Main]\r\nLastUpdate=2009-1-1[evil]\r\nLastCheck=2026-12-16 08:00\r\n\r\n"
            "[other]\r\nx=1\r\n[new]\r\nk=v\r\n");
}

TEST(IniFile, ListsSectionsInFileOrderOnce) {
  IniFile ini;
  // Keys before any section and comment lines are ignored. Names are trimmed, a repeat that
  // differs only in case is listed once in its first spelling, and [] counts as the empty name.
  ini.Parse("x=0\n[15.xml]\nLastUpdate=1\n; [comment]\n[ 12.xml ]\n[15.XML]\ny=2\n[]\n");
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"15.xml", "12.xml", ""}));
  // Parse replaces earlier content rather than adding to it.
  ini.Parse("");
  EXPECT_TRUE(ini.Sections().empty());
}

TEST(UpdateIni, DefaultsWithoutAFileAndWritesOneKey) {
  test::TempDir dir;
  EXPECT_EQ(ReadUpdateDates(dir.Path()).lastCheck, "2005-1-1");
  // Writing one key leaves the other date at its default.
  ASSERT_TRUE(WriteUpdateDate(dir.Path(), "LastCheck", "2026-12-16 09:30"));
  const UpdateDates dates = ReadUpdateDates(dir.Path());
  EXPECT_EQ(dates.lastCheck, "2026-12-16 09:30");
  EXPECT_EQ(dates.lastUpdate, "2005-1-1");
}

TEST(InstallConfig, TheShippedFileHoldsExactlyTheDefaults) {
  test::TempDir dir;
  dir.Write(kInstallConfigFile,
            ReadWholeFile(std::string(QORVANE_SOURCE_DIR) + "/data/appdir/qorvane.ini"));
  const InstallConfig shipped = LoadInstallConfig(dir.Path());
  const InstallConfig defaults;
  EXPECT_EQ(shipped.engineFieldKey, defaults.engineFieldKey);
  EXPECT_EQ(shipped.captionKey, defaults.captionKey);
  EXPECT_EQ(shipped.serviceKey, defaults.serviceKey);
  EXPECT_EQ(shipped.updateServer, defaults.updateServer);
  EXPECT_EQ(shipped.updateProductCode, defaults.updateProductCode);
  EXPECT_EQ(shipped.probeAddress, defaults.probeAddress);
  EXPECT_EQ(shipped.secondProbeAddress, defaults.secondProbeAddress);
  EXPECT_EQ(shipped.makerSite, defaults.makerSite);
  EXPECT_EQ(shipped.makerContact, defaults.makerContact);
  EXPECT_EQ(shipped.dataUpdateProgram, defaults.dataUpdateProgram);
  EXPECT_EQ(shipped.updaterProgram, defaults.updaterProgram);
  EXPECT_EQ(shipped.companionProgram, defaults.companionProgram);
  EXPECT_EQ(shipped.systemMailHost, defaults.systemMailHost);
  EXPECT_EQ(shipped.systemMailUser, defaults.systemMailUser);
  EXPECT_EQ(shipped.systemMailPassword, defaults.systemMailPassword);
  EXPECT_EQ(shipped.systemMailSender, defaults.systemMailSender);
  EXPECT_EQ(shipped.systemMailPort, defaults.systemMailPort);
  EXPECT_EQ(shipped.systemMailSecurity, defaults.systemMailSecurity);
  EXPECT_EQ(shipped.mailCaFile, defaults.mailCaFile);
  // A directory that does not exist still gives the defaults.
  EXPECT_EQ(LoadInstallConfig(dir.File("missing/")).engineFieldKey, defaults.engineFieldKey);

  // A file with only this key changes engineFieldKey.
  dir.Write(kInstallConfigFile, "[cipher]\nEngineFieldKey=OTHERKEY\n");
  EXPECT_EQ(LoadInstallConfig(dir.Path()).engineFieldKey, "OTHERKEY");
}

}  // namespace
}  // namespace qorvane::store
