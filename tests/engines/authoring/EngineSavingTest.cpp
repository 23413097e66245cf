/*
 * Tests how SaveEngineDraft writes an engine draft into the engine table and how LoadEngineDraft
 * reads one back. The fixture leaves a single engine, 41, so a new draft must come out as 42 and
 * an edit must rewrite 41 in place. Each test builds or loads a draft, saves it with the fixed key
 * and clock, then reads the stored row column by column. A refused draft, or an engine deleted
 * between load and save, must leave the table as it was.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engines/authoring/DraftValidation.h"
#include "engines/authoring/EngineDraft.h"
#include "engines/authoring/EngineSaving.h"
#include "store/Cipher.h"
#include "support/StoreFixture.h"

namespace qorvane::engines {
namespace {

// Key used both to encipher the seeded ComName and to save and load drafts, so enciphered columns
// are checked by deciphering with it, never against fixed cipher text.
constexpr std::string_view kKey = "7D3A91C4E25B8F06";
// Seven seconds past a minute; local time zones shift hours, never seconds.
const std::chrono::system_clock::time_point kNow{std::chrono::seconds{1772600767}};

class EngineSavingTest : public ::testing::Test {
 protected:
  // Emptying the table first makes row 41 the only engine, so the new id and group come from it
  // alone (id 42, plid 10). Its ComName goes in enciphered while ComTel stays plain text with
  // stored #13#10 breaks, so loading shows both forms.
  EngineSavingTest() {
    stores().ExecSQL(store::StoreId::Engine, "delete from engine");
    stores().Exec(store::StoreId::Engine,
                  "insert into engine (id, name, bz, dq, hy, plid, plvalue, zt, pagecount, pagecs, "
                  "wcpage, ComName, ComTel) values (41, 'old', 1, 7, 1400, 9, 'v9', 3, 12, "
                  "'pages', 4, ?, 'tel#13#10')",
                  {store::EncipherField("<h1>(.*)</h1>", kKey)});
  }

  store::Stores& stores() { return fixture_.Stores(); }

  // A category engine draft whose boxes carry blanks at both ends to test trimming. The note must
  // keep them, and pageParameter holds text a category engine drops. The third argument ends up as
  // dq 3 in the saved row.
  EngineDraft NewCategoryDraft() {
    EngineDraft draft = NewEngineDraft(stores(), false, 3, kNoCategory);
    draft.name = "  黄页  ";
    draft.listAddress = " http://a.example/list_(PAGENUM).htm ";
    draft.listTemplate = "href=\"(/co/\\d+\\.htm)\"";
    draft.startPage = "1";
    draft.pageCount = "20";
    draft.pageParameter = "left over";
    draft.categoryPage = " http://a.example/ ";
    draft.note = " as typed ";
    draft.cookie = "sid=1";
    draft.bm = 1;
    draft.referer = true;
    FindTemplateRow(draft.templates, "ComName")->text = "<h1>(.*?)</h1>";
    FindTemplateRow(draft.templates, "ComTel")->text = "电话：(\\S+)#13#10";
    return draft;
  }

  store::Query Row(int id) {
    return stores().OpenMainQuery("select * from engine where id=?", {id});
  }

  // The fixed clock lets the updateDate seconds be checked.
  SaveOutcome Save(const EngineDraft& draft) {
    return SaveEngineDraft(stores(), draft, kKey, kNow);
  }

  test::StoreFixture fixture_;
};

TEST_F(EngineSavingTest, ANewCategoryEngineGetsTheNextIdAFreshGroupAndEveryBox) {
  const SaveOutcome outcome = Save(NewCategoryDraft());
  ASSERT_TRUE(outcome.Saved()) << outcome.failure;
  EXPECT_EQ(outcome.engineId, 42);
  const store::Query row = Row(42);
  ASSERT_FALSE(row.Eof());
  // 10 is one above the plid 9 of the only other row, so a new category engine opens a group of
  // its own.
  EXPECT_EQ(row.Int("plid"), 10);
  EXPECT_EQ(row.Int("dq"), 3);
  EXPECT_EQ(row.Int("hy"), 0);
  EXPECT_EQ(row.Int("bz"), 0);
  EXPECT_EQ(row.Int("zdy"), 1);
  EXPECT_EQ(row.Int("zt"), 0);
  EXPECT_EQ(row.Text("name"), "黄页");
  EXPECT_EQ(row.Text("tableurl"), "http://a.example/list_(PAGENUM).htm");
  EXPECT_EQ(row.Text("plurl"), "http://a.example/list_(PAGENUM).htm");
  EXPECT_EQ(row.Text("indexurl"), "http://a.example/");
  EXPECT_EQ(row.Text("note"), " as typed ");
  EXPECT_EQ(row.Text("tabletemplate"), "href=\"(/co/\\d+\\.htm)\"");
  EXPECT_EQ(row.Int("pagecount"), 20);
  // A category engine drops the typed pageParameter; the keyword engine test below keeps it.
  EXPECT_EQ(row.Text("pagecs"), "");
  EXPECT_EQ(row.Int("wcpage"), 1);
  EXPECT_EQ(row.Int("bm"), 1);
  EXPECT_EQ(row.Int("refererbz"), 1);
  EXPECT_EQ(row.Text("cookie"), "sid=1");
  EXPECT_TRUE(row.IsNull("plvalue"));
  // ComName is stored enciphered and deciphers to the typed text, while ComTel is stored as typed
  // and an untouched template is stored as an empty string.
  EXPECT_NE(row.Text("ComName"), "<h1>(.*?)</h1>");
  EXPECT_EQ(store::DecipherField(row.Text("ComName"), kKey), "<h1>(.*?)</h1>");
  EXPECT_EQ(row.Text("ComTel"), "电话：(\\S+)#13#10");
  EXPECT_EQ(row.Text("ComLxr"), "");
  EXPECT_TRUE(
      std::regex_match(row.Text("updateDate"), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:07)")))
      << row.Text("updateDate");
}

// Marking the draft as a keyword engine sets bz to 1 and forces pagecount to 1 although 20 was
// typed. It keeps the page parameter in pagecs and stores the industry in hy, while kNoCategory
// leaves dq at 0.
TEST_F(EngineSavingTest, KindDecidesPageCountAndPageParameter) {
  EngineDraft keyword = NewCategoryDraft();
  keyword.keywordOnEntry = keyword.keywordEngine = true;
  keyword.regionId = kNoCategory;
  keyword.industryId = 1400;
  const SaveOutcome outcome = Save(keyword);
  ASSERT_TRUE(outcome.Saved());
  const store::Query row = Row(outcome.engineId);
  EXPECT_EQ(row.Int("bz"), 1);
  EXPECT_EQ(row.Int("pagecount"), 1);
  EXPECT_EQ(row.Text("pagecs"), "left over");
  EXPECT_EQ(row.Int("hy"), 1400);
  EXPECT_EQ(row.Int("dq"), 0);
}

// Editing row 41 rewrites the typed boxes but keeps its plid, plvalue, dq, hy and its pagecount of
// 12. zt goes from 3 to 0, and zdy stays 0, unlike the 1 of a new engine.
TEST_F(EngineSavingTest, AnEditKeepsGroupMappingCategoryAndAKeywordEnginesPageCount) {
  std::optional<EngineDraft> draft = LoadEngineDraft(stores(), 41, kKey);
  ASSERT_TRUE(draft);
  EXPECT_TRUE(draft->keywordEngine);
  EXPECT_EQ(FindTemplateRow(draft->templates, "ComName")->text, "<h1>(.*)</h1>");
  // Templates are shown as stored, so saving them again stores them unchanged.
  EXPECT_EQ(FindTemplateRow(draft->templates, "ComTel")->text, "tel#13#10");
  draft->name = "renamed";
  draft->listAddress = "http://b.example/(KEY)";
  draft->pageParameter = "共(\\d+)页";
  const SaveOutcome outcome = Save(*draft);
  ASSERT_TRUE(outcome.Saved()) << outcome.failure;
  EXPECT_EQ(outcome.engineId, 41);
  const store::Query row = Row(41);
  EXPECT_EQ(row.Text("name"), "renamed");
  EXPECT_EQ(row.Int("plid"), 9);
  EXPECT_EQ(row.Text("plvalue"), "v9");
  EXPECT_EQ(row.Int("dq"), 7);
  EXPECT_EQ(row.Int("hy"), 1400);
  EXPECT_EQ(row.Int("zt"), 0);
  EXPECT_EQ(row.Int("pagecount"), 12);
  EXPECT_EQ(row.Text("pagecs"), "共(\\d+)页");
  EXPECT_EQ(row.Text("ComTel"), "tel#13#10");
  EXPECT_EQ(row.Int("zdy"), 0);
  // Loading again deciphers the re-saved ComName to the same text, so a save and a load keep a
  // template unchanged.
  EXPECT_EQ(LoadEngineDraft(stores(), 41, kKey)->templates.front().text, "<h1>(.*)</h1>");
}

TEST_F(EngineSavingTest, LongBoxesAreCutOnWholeCharactersAndQuotesStoredAsTyped) {
  struct Case {
    std::string name;
    std::string storedName;
    std::string note;
    std::string storedNote;
  };
  const std::string fifteen = "一二三四五六七八九十一二三四五";
  // Lengths count as in CP936, two bytes per Chinese character: a name keeps 30 bytes and a note
  // 250. "a" plus fifteen characters is 31 bytes, so the last character goes whole and 29 bytes
  // remain. 29 letters, a blank and b cut to 30 end in a blank that trimming removes. The long
  // note is 1 + 30 + 230 = 261 bytes, cut to 1 + 30 + 219.
  const Case cases[] = {
      {fifteen + "六", fifteen, std::string(250, 'n') + "x", std::string(250, 'n')},
      {"a" + fifteen, "a一二三四五六七八九十一二三四", "a" + fifteen + std::string(230, 'n'),
       "a" + fifteen + std::string(219, 'n')},
      {"O'Brien\"; drop table x; --", "O'Brien\"; drop table x; --", "'", "'"},
      {std::string(29, 'a') + " b", std::string(29, 'a'), "", ""},
  };
  for (const Case& c : cases) {
    EngineDraft draft = NewCategoryDraft();
    draft.name = c.name;
    draft.note = c.note;
    const SaveOutcome outcome = Save(draft);
    ASSERT_TRUE(outcome.Saved()) << c.name;
    const store::Query row = Row(outcome.engineId);
    EXPECT_EQ(row.Text("name"), c.storedName);
    EXPECT_EQ(row.Text("note"), c.storedNote);
  }
}

TEST_F(EngineSavingTest, NothingIsWrittenForARefusedDraftOrAnEngineGoneMeanwhile) {
  EngineDraft refused = NewCategoryDraft();
  refused.pageCount = "1";
  refused.startPage = "1";
  // A start page of 1 with a page count of 1 is refused with kStartNotBelowCount.
  EXPECT_EQ(Save(refused).problem->message, kStartNotBelowCount);

  std::optional<EngineDraft> gone = LoadEngineDraft(stores(), 41, kKey);
  gone->listAddress = "http://b.example/";
  // Deleting row 41 after loading leaves the save no engine to update. It reports kEngineGone and
  // does not insert the row again, so the table stays empty.
  stores().ExecSQL(store::StoreId::Engine, "delete from engine where id=41");
  const SaveOutcome outcome = Save(*gone);
  EXPECT_EQ(outcome.failure, kEngineGone);
  EXPECT_TRUE(stores().OpenMainQuery("select id from engine").Eof());
  EXPECT_FALSE(LoadEngineDraft(stores(), 41, kKey).has_value());
}

TEST_F(EngineSavingTest, ARowNamingAnythingButATemplateColumnIsNotWritten) {
  // Row 99 names name, an engine column that is not a template column, and row 98 names no column
  // at all. Both become template rows of the new draft, yet the saved name column must still hold
  // the draft's name.
  stores().Exec(store::StoreId::Engine,
                "insert into fieldcaption (id, tablename, fieldname, fieldcaption) values "
                "(99, 'cominfo', 'name', 'x'), (98, 'cominfo', 'nosuch', 'y')",
                {});
  EngineDraft draft = NewCategoryDraft();
  FindTemplateRow(draft.templates, "name")->text = "from a template row";
  FindTemplateRow(draft.templates, "nosuch")->text = "z";
  const SaveOutcome outcome = Save(draft);
  ASSERT_TRUE(outcome.Saved()) << outcome.failure;
  EXPECT_EQ(Row(outcome.engineId).Text("name"), "黄页");
}

TEST_F(EngineSavingTest, TemplateRowsFollowTheFieldCaptionsInIdOrder) {
  // Without a draft, the rows come from the field captions in id order, each with its caption and
  // keywords and an empty text.
  const std::vector<FieldTemplate> rows = LoadFieldTemplateRows(stores());
  ASSERT_GE(rows.size(), 3U);
  EXPECT_EQ(rows[0].fieldName, "ComName");
  EXPECT_EQ(rows[1].fieldName, "ComLxr");
  EXPECT_EQ(rows[2].fieldName, "ComZW");
  EXPECT_EQ(rows[0].caption, "公司名称");
  // The keywords start with 联系人 and a comma: nine UTF-8 bytes plus one make the 10.
  EXPECT_EQ(rows[1].keywords.substr(0, 10), "联系人,");
  EXPECT_EQ(rows.back().fieldName, "cs8");
  EXPECT_EQ(rows.back().keywords, "");
  for (const FieldTemplate& row : rows) {
    EXPECT_EQ(row.text, "");
  }
}

}  // namespace
}  // namespace qorvane::engines
