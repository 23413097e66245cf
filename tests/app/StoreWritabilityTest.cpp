/*
 * Checks that when the store folder or one of its two store files is made read-only, the writer
 * commands (search, import) exit with status 1, name the unwritable path and print nothing, while
 * the reader commands (check, list) still exit 0. Each case builds a fresh fixture and counts the
 * engine and cominfo rows first. Comparing those counts afterwards shows that a refused writer
 * left both stores unchanged.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/CliRun.h"
#include "app/StoreWritability.h"
#include "support/FolderOwner.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

// Picks the opener by store: Engine goes through the main query and any other id through the
// company query. The first column of the single count row is returned.
std::int64_t CountRows(store::Stores& stores, store::StoreId store, const std::string& table) {
  const std::string sql = "select count(*) from " + table;
  return store == store::StoreId::Engine ? stores.OpenMainQuery(sql).Int(0)
                                         : stores.OpenCompanyQuery(sql).Int(0);
}

TEST(StoreWritability, WritersRefuseWhatCannotBeWrittenAndReadersStillRun) {
  struct Case {
    const char* what;
    const char* readOnly;  // the file or folder made read-only ("" for the folder)
  };
  const Case cases[] = {
      {"folder", ""},
      {"engine store", "main.jdb"},
      {"company store", "cominfo.jdb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::StoreFixture fixture;
    fixture.Dir().Write("in.cpt", "alpha^t^http://a/(PAGE)\r\n");
    // With the empty name of the folder case, File gives the folder's own path, so the same
    // variable covers both kinds of target.
    const std::string readOnly = fixture.Dir().File(c.readOnly);
    const std::int64_t engines = CountRows(fixture.Stores(), store::StoreId::Engine, "engine");
    const std::int64_t records = CountRows(fixture.Stores(), store::StoreId::Company, "cominfo");
    {
      // The inner block bounds the owner guard, so the final row counts are read after the guard
      // is gone.
      const test::ActingAsFolderOwner owner(fixture.Dir());
      EXPECT_TRUE(UnwritableStorePaths(fixture.AppDir()).empty());
      // The folder keeps read and execute (0500) so its files stay reachable for the readers; a
      // file keeps owner read only (0400).
      test::SetMode(readOnly, *c.readOnly == '\0' ? 0500 : 0400);
      // Exactly the one path made read-only must be reported, with nothing else beside it.
      EXPECT_EQ(UnwritableStorePaths(fixture.AppDir()), std::vector<std::string>{readOnly});

      for (const std::vector<std::string>& writer :
           {std::vector<std::string>{"search", "--category", "1"},
            std::vector<std::string>{"import", fixture.Dir().File("in.cpt"), "--category", "1"}}) {
        const test::CliRun run = test::RunCli(fixture.AppDir(), writer);
        EXPECT_EQ(run.status, 1) << writer[0];
        // writer[0] is the command name, and it appears in both the status message and the failure
        // tag.
        EXPECT_EQ(run.err, "qorvane-cli " + writer[0] + ": cannot write " + readOnly + "\n");
        EXPECT_EQ(run.out, "");
      }
      for (const char* reader : {"check", "list"}) {
        const test::CliRun run = test::RunCli(fixture.AppDir(), {reader});
        EXPECT_EQ(run.status, 0) << reader << ": " << run.err;
      }
    }
    EXPECT_EQ(CountRows(fixture.Stores(), store::StoreId::Engine, "engine"), engines);
    EXPECT_EQ(CountRows(fixture.Stores(), store::StoreId::Company, "cominfo"), records);
  }
}

}  // namespace
}  // namespace qorvane::app
