// The contact lists of a listing: the value lists, the custom lines and their key, the file
// as bytes (CP936, CR LF), and when no file is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExportFixture.h"
#include "base/Cp936.h"
#include "records/export/ContactLists.h"
#include "records/export/CustomLineFormat.h"
#include "store/StoreFile.h"

namespace qorvane::records {
namespace {

using store::StoreId;
using test::PutRecord;

// The file a list of lines is written as.
std::string FileOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    // Every line, the last one included, ends in CR LF, so an empty list gives an empty string and
    // the expected file can be compared byte for byte with the written one.
    bytes += text::Utf8ToCp936(line) + "\r\n";
  }
  return bytes;
}

// Records of engine 1, in id order: a full one, one with blanks only, one without e-mail or
// telephone, and one with untrimmed values; a record of engine 2 in folder 5.
class ContactLists : public ::testing::Test {
 protected:
  // Records take ids 1 to 5 in insertion order. The id column in the custom-line cases relies on
  // this: the record with untrimmed values has id 4.
  ContactLists() {
    PutRecord(stores(), {{"name", "甲公司"},
                         {"engineid", std::int64_t{1}},
                         {"email", "jia@example.cn"},
                         {"tel", "010-1234, 010-5678"},
                         {"fax", "010-9"},
                         {"mobile", "13800000000"},
                         {"jj", "简介"},
                         {"cs1", "附"}});
    // Values of blanks only count as absent, so this record appears in no value list.
    PutRecord(
        stores(),
        {{"name", "乙公司"}, {"engineid", std::int64_t{1}}, {"email", " \t "}, {"tel", "  "}});
    PutRecord(stores(), {{"name", "丙公司"}, {"engineid", std::int64_t{1}}});
    // The '<tel>' inside this name checks that a filled-in value is not scanned again for
    // placeholders: the line keeps it literally.
    PutRecord(stores(), {{"name", "<tel>丁"},
                         {"engineid", std::int64_t{1}},
                         {"email", " ding@例子.cn "},
                         {"tel", " 021-1 "}});
    // Engine 2 keeps this record out of every Engine(1) listing; only the folder and query
    // listings reach it.
    PutRecord(stores(), {{"name", "戊公司"},
                         {"engineid", std::int64_t{2}},
                         {"favid", std::int64_t{5}},
                         {"email", "wu@example.cn"}});
  }

  store::Stores& stores() { return fixture_.Stores(); }
  std::string Path() const { return fixture_.Dir().File("list.txt"); }

  // Writes the chosen list of the given source to list.txt in the fixture's folder. The fixed
  // lists pass an empty format, and the source defaults to engine 1.
  ContactListOutcome Write(ContactList list, const std::string& format = "",
                           const RecordSource& source = RecordSource::Engine(1)) {
    return WriteContactList(stores().Db(StoreId::Company), source, list, format, Path());
  }

  std::string Written() const { return store::ReadWholeFile(Path()); }

  ::qorvane::test::StoreFixture fixture_{false};
};

TEST_F(ContactLists, AValueListHoldsEachNonBlankValueAsStoredOnePerRecord) {
  const struct {
    ContactList list;
    std::vector<std::string> lines;
  } cases[] = {
      {ContactList::Email, {"jia@example.cn", " ding@例子.cn "}},
      {ContactList::Tel, {"010-1234, 010-5678", " 021-1 "}},
      {ContactList::Fax, {"010-9"}},
      {ContactList::Mobile, {"13800000000"}},
  };
  for (const auto& c : cases) {
    // ContactListColumn names the column each list reads, so a failure shows which list it was.
    SCOPED_TRACE(std::string(ContactListColumn(c.list)));
    const ContactListOutcome outcome = Write(c.list);
    EXPECT_TRUE(outcome.Written());
    // For e-mail and telephone this is two, because the records with blank or missing values give
    // no line.
    EXPECT_EQ(outcome.lines, static_cast<std::int64_t>(c.lines.size()));
    // Values are written exactly as stored, with the surrounding spaces of record 4 kept.
    EXPECT_EQ(Written(), FileOf(c.lines));
  }
}

TEST_F(ContactLists, CustomLinesFillColumnPlaceholdersOfRecordsWithAKeyText) {
  // In the third case, the unset jj, cs1 and loaddate become empty text, and id and engineid are
  // printed as numbers. In '<email><<name>>' the outer brackets stay literal around the filled
  // name. The unclosed '<name' still takes name as its key, so all four records give a line and
  // nothing is filled.
  const struct {
    const char* format;
    std::vector<std::string> lines;
  } cases[] = {
      {"<邮件地址>", {"jia@example.cn", " ding@例子.cn "}},
      // The key is the first placeholder: records without a telephone are skipped.
      {"<联系电话>;<公司名称>", {"010-1234, 010-5678;甲公司", " 021-1 ;<tel>丁"}},
      {"<email>|<jj>|<cs1>|<id>|<engineid>|<loaddate>",
       {"jia@example.cn|简介|附|1|1|", " ding@例子.cn |||4|1|"}},
      // Neither a name of no column nor one in another letter case is filled in.
      {"<email> <nosuch> <NAME> <Tel>",
       {"jia@example.cn <nosuch> <NAME> <Tel>", " ding@例子.cn  <nosuch> <NAME> <Tel>"}},
      {"<email><<name>>", {"jia@example.cn<甲公司>", " ding@例子.cn <<tel>丁>"}},
      {"<name", {"<name", "<name", "<name", "<name"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const ContactListOutcome outcome = Write(ContactList::Custom, c.format);
    // reason is printed only when the write did not happen.
    EXPECT_TRUE(outcome.Written()) << outcome.reason;
    EXPECT_EQ(Written(), FileOf(c.lines));
  }
}

TEST_F(ContactLists, TheDefaultFormatWritesTheSameFileAsTheEmailList) {
  Write(ContactList::Email);
  const std::string emails = Written();
  // The e-mail caption placeholder becomes <email>, so the custom list has the same key and the
  // same lines as the e-mail list.
  Write(ContactList::Custom, "<邮件地址>");
  EXPECT_EQ(Written(), emails);
}

TEST_F(ContactLists, NoFileWithoutAKeyColumnOrWithoutRecordsAndAnOldFileStaysAsItWas) {
  // This old content must keep its bytes after each refused write below.
  fixture_.Dir().Write("list.txt", "old");
  // jj is refused as the key even with a usable column after it, because only the first
  // placeholder is the key. '<>' is an empty key, engine 9 has no records and folder 6 holds none.
  const struct {
    const char* what;
    ContactList list;
    const char* format;
    RecordSource source;
    ContactListOutcome::Result result;
  } cases[] = {
      {"jj cannot be the key", ContactList::Custom, "<jj> <email>", RecordSource::Engine(1),
       ContactListOutcome::Result::NoKey},
      {"no placeholder", ContactList::Custom, "email", RecordSource::Engine(1),
       ContactListOutcome::Result::NoKey},
      {"an empty key", ContactList::Custom, "<><email>", RecordSource::Engine(1),
       ContactListOutcome::Result::NoKey},
      {"a key in another case", ContactList::Custom, "<EMAIL>", RecordSource::Engine(1),
       ContactListOutcome::Result::NoKey},
      {"an empty listing", ContactList::Email, "", RecordSource::Engine(9),
       ContactListOutcome::Result::NoRecords},
      {"an empty folder", ContactList::Custom, "<email>", RecordSource::Folder(6),
       ContactListOutcome::Result::NoRecords},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ContactListOutcome outcome = Write(c.list, c.format, c.source);
    EXPECT_EQ(outcome.result, c.result);
    // Each refusal also gives a non-empty reason.
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(Written(), "old");
  }
}

TEST_F(ContactLists, AFolderOrQueryListingWritesAllItsRecords) {
  Write(ContactList::Email, "", RecordSource::Folder(5));
  EXPECT_EQ(Written(), FileOf({"wu@example.cn"}));
  // The query reaches both engines: of the four names containing the text, only two have a
  // non-blank e-mail.
  Write(ContactList::Email, "", RecordSource::Query({.fields = {{"name", "公司"}}}));
  EXPECT_EQ(Written(), FileOf({"jia@example.cn", "wu@example.cn"}));
}

TEST_F(ContactLists, AFileIsReplacedWholeOrNotAtAllAndNothingElseIsLeftInTheFolder) {
  // An old file longer than the new one checks that the new content replaces it rather than
  // overwriting its start.
  fixture_.Dir().Write("list.txt", std::string(10000, 'x'));
  Write(ContactList::Fax);
  EXPECT_EQ(Written(), FileOf({"010-9"}));
  // A target in a missing folder makes WriteContactList throw instead of returning an outcome.
  const std::string missingFolder = fixture_.Dir().File("no/list.txt");
  EXPECT_THROW(WriteContactList(stores().Db(StoreId::Company), RecordSource::Engine(1),
                                ContactList::Email, "", missingFolder),
               ExportError);
  // Anywhere under the app folder, only the list and the store's own files (.jdb, or names
  // containing .jdb-) may remain after the successful and the failed write.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture_.AppDir())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "list.txt" || name.ends_with(".jdb") || name.find(".jdb-") != name.npos)
        << name;
  }
}

// KeyColumnOf takes the first placeholder once captions are mapped to column names, and
// CanBeKeyColumn then decides. A caption with no mapping, such as the one for jj, stays as
// written, and a key need not be closed.
TEST(CustomLineFormat, TheKeyIsTheFirstPlaceholderAndOnlyTwelveColumnsCanBeIt) {
  const struct {
    const char* format;
    const char* key;
    bool canBeKey;
  } cases[] = {
      {"<邮件地址>", "email", true},
      {"x<联系电话>,<公司名称>", "tel", true},
      {"<职务>", "zw", true},
      {"<公司简介>", "公司简介", false},
      {"<tel", "tel", true},
      {"<jj><email>", "jj", false},
      {"no placeholder", "", false},
      {"<mobile>>", "mobile", true},
      {"<url><notefrom>", "url", true},
      {"<id>", "id", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string key = KeyColumnOf(WithColumnPlaceholders(c.format));
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(CanBeKeyColumn(key), c.canBeKey);
  }
  // Each of the nine captions becomes its column name in place, in the order given.
  EXPECT_EQ(WithColumnPlaceholders("<地址><邮件地址><手机号码><经营范围><数据来源><网址><邮编>"
                                   "<传真号码><联系人>"),
            "<address><email><mobile><jyfw><notefrom><url><postcode><fax><lxr>");
}

}  // namespace
}  // namespace qorvane::records
