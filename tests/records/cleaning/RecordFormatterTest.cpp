// Rewriting stored contact values: what is written, what is left alone, and how a cancel
// leaves the records.

#include <gtest/gtest.h>

#include "records/cleaning/CleaningStore.h"
#include "records/cleaning/RecordFormatter.h"

namespace qorvane::records {
namespace {

using test::CleaningStore;
using test::RecordingProgress;

// Logs which columns each update of cominfo named, as "id:column".
class UpdateLog {
 public:
  // The temp table and triggers live on the company connection only. An after-update-of trigger
  // fires whenever the column is named in the SET list, changed or not, so it shows which columns
  // each update wrote. Build the log after Add, or Add's own updates would be logged.
  explicit UpdateLog(CleaningStore& store) : store_(store) {
    const store::Database& db = store.stores().Db(store::StoreId::Company);
    db.Exec("create temp table update_log(entry text)");
    for (const char* column : {"tel", "fax", "email", "url", "mobile", "name"}) {
      db.Exec(std::string("create temp trigger log_") + column + " after update of " + column +
              " on cominfo begin insert into update_log values(new.id || ':" + column + "'); end");
    }
  }
  // Entries come back in rowid order, which is the order the triggers fired.
  std::string Entries() {
    std::string text;
    for (store::Query query =
             store_.stores().OpenCompanyQuery("select entry from temp.update_log order by rowid");
         !query.Eof(); query.Next()) {
      text += (text.empty() ? "" : " ") + query.Text(0);
    }
    return text;
  }

 private:
  CleaningStore& store_;
};

// Runs the formatter with a progress that never cancels.
FormatResult Format(CleaningStore& store, const FormatOptions& options) {
  RecordingProgress progress;
  return FormatRecords(store.stores(), options, progress);
}

// With both layouts at 010-99996666, only record 1's tel and record 2's fax change. An already
// laid-out value, the unreadable mobile in tel and the email with lowerEmail off are named in no
// update.
TEST(RecordFormatter, WritesOnlyTheColumnsThatChange) {
  CleaningStore store;
  store.Add(1, 1, {{"tel", "(021)12345678"}, {"fax", "021-87654321"}, {"name", "甲"}});
  store.Add(2, 1, {{"tel", "0755-12345678"}, {"fax", "0755 87654321"}});
  store.Add(3, 1, {{"tel", "13812345678"}, {"email", "Sales@QQ.com"}});
  store.Add(4, 1, {});
  UpdateLog log(store);
  FormatOptions options;
  options.telLayout = "010-99996666";
  options.faxLayout = "010-99996666";
  RecordingProgress progress;
  const FormatResult result = FormatRecords(store.stores(), options, progress);
  EXPECT_EQ(result.read, 4);
  EXPECT_EQ(result.written, 2);
  EXPECT_EQ(log.Entries(), "1:tel 2:fax");
  EXPECT_EQ(store.Column("tel"), "021-12345678 0755-12345678 13812345678 -");
  EXPECT_EQ(store.Column("fax"), "021-87654321 0755-87654321 - -");
  EXPECT_EQ(store.Column("email"), "- - Sales@QQ.com -");
  // Progress reports only the start and the end of the four records.
  EXPECT_EQ(progress.texts, (std::vector<std::string>{"0/4", "4/4"}));
}

// Ä keeps its case while ASCII letters are lowered. written counts records, so two changed columns
// in one record give 1, and tel with no layout is not touched.
TEST(RecordFormatter, LowerCasesOnlyAsciiLetters) {
  CleaningStore store;
  store.Add(1, 1, {{"email", "Sales@QQ.com"}, {"url", "WWW.Szled.CN/Ä"}, {"tel", "0755-1"}});
  UpdateLog log(store);
  FormatOptions options;
  options.lowerEmail = true;
  options.lowerUrl = true;
  EXPECT_EQ(Format(store, options).written, 1);
  EXPECT_EQ(log.Entries(), "1:email 1:url");
  EXPECT_EQ(store.Value(1, "email"), "sales@qq.com");
  EXPECT_EQ(store.Value(1, "url"), "www.szled.cn/Ä");
}

// Each number in a cell is laid out on its own, 1234567 without an area code stays as it was, and
// a fax with the three-digit 755 gains its leading 0.
TEST(RecordFormatter, NormalisesFirstThenLaysOutEachNumber) {
  CleaningStore store;
  store.Add(1, 1, {{"tel", "（0755）12345678、13812345678"}, {"email", "a(at)qq.com"}});
  store.Add(2, 1, {{"tel", "1234567，13812345678"}, {"mobile", "139 8765 4321"}});
  store.Add(3, 1, {{"fax", "755-87654321"}, {"url", "Www.Szled.cn/About/"}});
  FormatOptions options;
  options.normalise = true;
  options.telLayout = "+86-010-99996666";
  options.faxLayout = "(010)99996666";
  EXPECT_EQ(Format(store, options).written, 3);
  // A value that grew in its layout is stored whole.
  EXPECT_EQ(store.Value(1, "tel"), "+86-0755-12345678^13812345678");
  EXPECT_EQ(store.Value(1, "mobile"), "13812345678");  // found in tel, mobile was empty
  EXPECT_EQ(store.Value(1, "email"), "a@qq.com");
  EXPECT_EQ(store.Value(2, "tel"), "1234567^13812345678");
  EXPECT_EQ(store.Value(2, "mobile"), "13987654321");  // not replaced by the one in tel
  EXPECT_EQ(store.Value(3, "fax"), "(0755)87654321");
  EXPECT_EQ(store.Value(3, "url"), "http://www.szled.cn/About");
}

// Four records sit on engines 1 to 4: engine 0 matches none, industry 8 takes records 2 and 3, and
// -1, -1 takes only record 4, whose engine has no region or industry.
TEST(RecordFormatter, WorksOnlyInsideTheRange) {
  const struct {
    CleaningRange range;
    const char* tels;
  } cases[] = {
      {{CleaningRange::Kind::Engine, 2}, "(021)1234567 021-1234567 (021)1234567 (021)1234567"},
      {{CleaningRange::Kind::Engine, 0}, "(021)1234567 (021)1234567 (021)1234567 (021)1234567"},
      {{CleaningRange::Kind::Category, 0, 0, 8},
       "(021)1234567 021-1234567 021-1234567 (021)1234567"},
      {{CleaningRange::Kind::Category, 0, -1, -1},
       "(021)1234567 (021)1234567 (021)1234567 021-1234567"},
      {{CleaningRange::Kind::All}, "021-1234567 021-1234567 021-1234567 021-1234567"},
  };
  for (const auto& c : cases) {
    CleaningStore store;
    for (int engine = 1; engine <= 4; ++engine) {
      store.Add(engine, engine, {{"tel", "(021)1234567"}});
    }
    FormatOptions options;
    options.telLayout = "010-99996666";
    options.range = c.range;
    Format(store, options);
    EXPECT_EQ(store.Column("tel"), c.tels) << c.range.engineId << " " << c.range.industryId;
  }
}

// Cancel from the 1500th question: read and written both stop at 1499, so the question comes
// before each record, and each record has both columns rewritten or neither.
TEST(RecordFormatter, ACancelLeavesEachRecordWrittenOrUntouched) {
  CleaningStore store;
  for (int id = 1; id <= 2500; ++id) {
    store.Add(id, 1, {{"tel", "(021)1234567"}, {"fax", "(021)7654321"}});
  }
  FormatOptions options;
  options.telLayout = "010-99996666";
  options.faxLayout = "010-99996666";
  RecordingProgress progress(1500);
  const FormatResult result = FormatRecords(store.stores(), options, progress);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.read, 1499);
  EXPECT_EQ(result.written, 1499);
  // Counts the cominfo rows that match the given SQL condition.
  const auto count = [&store](const char* condition) {
    return store.stores()
        .OpenCompanyQuery(std::string("select count(*) from cominfo where ") + condition)
        .Int(0);
  };
  EXPECT_EQ(count("id<=1499 and tel='021-1234567' and fax='021-7654321'"), 1499);
  EXPECT_EQ(count("id>1499 and tel='(021)1234567' and fax='(021)7654321'"), 1001);
}

// Any one non-empty layout or any one of the three flags makes AnyChosen true; all empty and false
// make it false.
TEST(RecordFormatter, AnyChosenNeedsOneCondition) {
  const struct {
    const char* tel;
    const char* fax;
    bool email, url, normalise, chosen;
  } cases[] = {
      {"", "", false, false, false, false},
      {"010-99996666", "", false, false, false, true},
      {"", "010-99996666", false, false, false, true},
      {"", "", true, false, false, true},
      {"", "", false, true, false, true},
      {"", "", false, false, true, true},
  };
  for (const auto& c : cases) {
    FormatOptions options;
    options.telLayout = c.tel;
    options.faxLayout = c.fax;
    options.lowerEmail = c.email;
    options.lowerUrl = c.url;
    options.normalise = c.normalise;
    EXPECT_EQ(options.AnyChosen(), c.chosen) << c.tel << c.fax << c.email << c.url;
  }
}

}  // namespace
}  // namespace qorvane::records
