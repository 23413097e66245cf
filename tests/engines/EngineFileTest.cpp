/*
 * Tests engine files end to end: WriteEngineFile stores each engine as one CP936 line ending in CR
 * LF, and ImportEngineFile reads such a file into the engine store under a given category,
 * reporting the new ids, the skipped lines and any refusal. The fixture writes its test files into
 * its own folder and reads engines back with one cipher key, through LoadEngine and through raw
 * column queries. The cases cover round trips, short and lenient lines, line-end variants,
 * category export and import on the keyword page, unreadable or non-engine files, writes that
 * leave no partial file, proposed file names and malformed input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "base/Cp936.h"
#include "engines/EngineFile.h"
#include "engines/EngineFileFormat.h"
#include "engines/EngineImport.h"
#include "store/Cipher.h"
#include "store/EngineCatalogue.h"
#include "store/EngineSchema.h"
#include "support/StoreFixture.h"

namespace qorvane::engines {
namespace {

constexpr std::string_view kKey = "7D3A91C4E25B8F06";
// The category used for most imports, read back as hy 0 and dq 5.
constexpr EngineCategory kRegion5{0, 5};

// Reads the whole file as raw bytes with no newline translation; a file that cannot be opened
// gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Values chosen to stress the format: a blank and a slash in the name, "^" inside templates, CR
// LF, a lone CR and a lone LF, and a CR at the end of the last extra field that gets written.
store::Engine TemplateRichEngine() {
  store::Engine engine;
  engine.NAME = "黄页 网/站";
  engine.TABLETEMPLATE = "<a href=\"([^\"]+)\">||http://x/(ID)";
  engine.tableurl = "http://x/list?p=(PAGE)^http://y/list?p=(PAGE)";
  engine.ComName = "<h1>([^<]+)</h1>";
  engine.ComLxr = "联系人：\r\n([^<]+)";
  engine.ComZW = "a\rb";
  engine.ComTel = "电话 ( \\d+ )";
  engine.jj = "line\nfeed";
  engine.PAGECOUNT = 37;
  engine.commobile = "(\\d{11})";
  engine.cookie = "sid=1; lang=zh";
  engine.refererbz = true;
  engine.bm = 1;
  engine.cs = {"x1", "x2", "x3", "x4", "x5", "x6^\r", "", ""};  // CR just before the line end
  return engine;
}

class EngineFileTest : public ::testing::Test {
 protected:
  store::Stores& stores() { return fixture_.Stores(); }

  // Writes the bytes under the given name in the fixture folder and imports them into region 5 on
  // the category page.
  ImportResult Import(const std::string& name, const std::string& bytes) {
    fixture_.Dir().Write(name, bytes);
    return ImportEngineFile(stores(), fixture_.Dir().File(name), kRegion5, false, kKey);
  }

  // keywordList is passed straight to LoadEngine; a missing engine fails the test and gives back a
  // default Engine.
  store::Engine Load(int id, bool keywordList = false) {
    auto engine = store::LoadEngine(stores(), id, keywordList, kKey);
    EXPECT_TRUE(engine.has_value());
    return engine.value_or(store::Engine{});
  }

  // Reads one integer column straight from the row, bypassing the Engine record and its
  // conversions.
  std::int64_t Column(int id, const std::string& column) {
    return stores().OpenMainQuery("select " + column + " from engine where id=?", {id}).Int(0);
  }

  std::int64_t EngineCount() {
    return stores().OpenMainQuery("select count(*) from engine").Int(0);
  }

  test::StoreFixture fixture_{false};
};

TEST_F(EngineFileTest, AnEngineTravelsThroughAFileUnchanged) {
  const store::Engine engine = TemplateRichEngine();
  const std::string path = fixture_.Dir().File("one.cpt");
  ASSERT_TRUE(WriteEngineFile(path, {engine}));

  // CP936 on disk, one CR LF-ended line, "^" inside fields never written raw.
  const std::string bytes = FileBytes(path);
  // The file is exactly the encoded line in CP936 followed by CR LF.
  EXPECT_EQ(bytes, text::Utf8ToCp936(EncodeEngineLine(engine)) + "\r\n");
  // The blank in the name is written as its 0x14 escape.
  EXPECT_EQ(bytes.find(text::Utf8ToCp936("黄页\x14网/站")), 0U);
  // 25 separators for 26 fields means every "^" inside TABLETEMPLATE, tableurl and cs[5] was
  // escaped.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '^'), 25);

  const ImportResult result = ImportEngineFile(stores(), path, kRegion5, false, kKey);
  ASSERT_TRUE(result.Imported());
  ASSERT_EQ(result.engineIds.size(), 1U);
  const int id = result.engineIds[0];
  store::Engine expected = engine;
  expected.cs[6] = expected.cs[7] = "";  // extra fields 7 and 8 are not in the format
  EXPECT_EQ(EngineLineFields(Load(id, true)), EngineLineFields(expected));
  // The import places the engine in the given category, with bz 0 for the category page, sort 10
  // and zdy 1.
  EXPECT_EQ(Load(id).HY, 0);
  EXPECT_EQ(Load(id).DQ, 5);
  EXPECT_EQ(Column(id, "bz"), 0);
  EXPECT_EQ(Column(id, "sort"), 10);
  EXPECT_EQ(Column(id, "zdy"), 1);

  // The company-name template is stored enciphered, the others as they are.
  const store::Query row =
      stores().OpenMainQuery("select ComName, ComLxr from engine where id=?", {id});
  // Only ComName matches EncipherField under the same key, while LoadEngine returned it in plain
  // text above, so the enciphering happens on storage.
  EXPECT_EQ(row.Text("ComName"), store::EncipherField(engine.ComName, kKey));
  EXPECT_EQ(row.Text("ComLxr"), engine.ComLxr);
}

TEST_F(EngineFileTest, AShortLineFillsTheMissingFieldsWithEmptyText) {
  std::string line = "short";
  for (int i = 1; i <= 13; ++i) {
    line += "^f" + std::to_string(i);
  }
  // The name plus 13 more fields reaches jj, the last field present; every field after it is
  // missing.
  const ImportResult result = Import("short.cpt", text::Utf8ToCp936(line) + "\r\n");
  ASSERT_EQ(result.engineIds.size(), 1U);
  const store::Engine engine = Load(result.engineIds[0], true);
  EXPECT_EQ(engine.NAME, "short");
  EXPECT_EQ(engine.jj, "f13");
  // The missing numbers follow the lenient rules: pagecount and bm read as 1 and refererbz stays
  // off.
  EXPECT_EQ(engine.PAGECOUNT, 1);
  EXPECT_EQ(engine.bm, 1);
  EXPECT_FALSE(engine.refererbz);
  EXPECT_EQ(engine.commobile, "");
  EXPECT_EQ(engine.cookie, "");
  EXPECT_EQ(engine.pagecs, "");
  EXPECT_EQ(engine.cs[0], "");
}

TEST_F(EngineFileTest, NumbersAndTheRefererSwitchAreReadLeniently) {
  // In both lines pagecount is field 14, refererbz field 18 and bm field 19.
  const ImportResult result = Import("n.cpt",
                                     "a^^^^^^^^^^^^^^p1a2^^^^yes^0\r\n"
                                     "b^^^^^^^^^^^^^^x^^^^1^7\r\n");
  ASSERT_EQ(result.engineIds.size(), 2U);
  EXPECT_EQ(Column(result.engineIds[0], "pagecount"), 12);  // the digits, in order
  EXPECT_EQ(Column(result.engineIds[0], "refererbz"), 0);   // only "1" is on
  EXPECT_EQ(Column(result.engineIds[0], "bm"), 0);
  EXPECT_EQ(Column(result.engineIds[1], "pagecount"), 1);  // no digit
  EXPECT_EQ(Column(result.engineIds[1], "refererbz"), 1);
  EXPECT_EQ(Column(result.engineIds[1], "bm"), 7);
}

TEST_F(EngineFileTest, AnAutomaticEngineIsWrittenAndReadWithItsTwo) {
  store::Engine engine = TemplateRichEngine();
  engine.bm = store::kEncodingAuto;
  const std::string path = fixture_.Dir().File("auto.cpt");
  ASSERT_TRUE(WriteEngineFile(path, {engine}));
  // Older programs read every value but 1 as GBK, so the field holds the plain number.
  const std::string line = text::Cp936ToUtf8(FileBytes(path));
  const std::size_t bmField = store::FindEngineColumn("bm")->filePosition.value();
  // The bm field is cut from the first line by its schema position, after the file bytes are
  // decoded back to UTF-8.
  EXPECT_EQ(SplitEngineLine(line.substr(0, line.find("\r\n"))).at(bmField), "2");
  const ImportResult result = ImportEngineFile(stores(), path, kRegion5, false, kKey);
  ASSERT_EQ(result.engineIds.size(), 1U);
  EXPECT_EQ(Column(result.engineIds[0], "bm"), store::kEncodingAuto);
  EXPECT_EQ(Load(result.engineIds[0]).bm, store::kEncodingAuto);
}

TEST_F(EngineFileTest, EmptyLinesAreSkippedAndLineFeedEndsAreAccepted) {
  // CR LF, a bare LF and a last line with no end all end a line; empty lines are neither engines
  // nor skipped lines, and the ids come out consecutive.
  const ImportResult result = Import("two.cpt", "first^t\r\n\r\n\nsecond^u\nthird");
  ASSERT_EQ(result.engineIds.size(), 3U);
  EXPECT_EQ(result.skippedLines, 0);
  EXPECT_EQ(Load(result.engineIds[0]).NAME, "first");
  EXPECT_EQ(Load(result.engineIds[1]).NAME, "second");
  EXPECT_EQ(Load(result.engineIds[2]).NAME, "third");
  EXPECT_EQ(result.engineIds[1], result.engineIds[0] + 1);
}

TEST_F(EngineFileTest, ACategoryExportedAndImportedOnTheKeywordPageGivesKeywordEngines) {
  // Engines 1 to 3 are in region 5 and engine 4 is elsewhere; the listing puts the sort-0 engine
  // first and then the two sort-1 engines, and that order is kept through the file and the import.
  stores().Exec(store::StoreId::Engine,
                "insert into engine(id, name, bz, dq, sort, pagecount, pagecs) values"
                "(1, '乙', 0, 5, 1, 3, 'ignored'), (2, '甲', 0, 5, 1, 4, ''), "
                "(3, '丙', 0, 5, 0, 5, ''), (4, '别处', 0, 6, 0, 5, '')",
                {});
  store::EngineSelection selection;
  selection.regionId = 5;
  const std::vector<store::Engine> listed = store::LoadEngines(stores(), selection, kKey);
  const std::string path = fixture_.Dir().File("category.cpt");
  ASSERT_TRUE(WriteEngineFile(path, listed));

  // Imported on the keyword page into {1400, 0}: each engine gets bz 1 and that category.
  const ImportResult result = ImportEngineFile(stores(), path, EngineCategory{1400, 0}, true, kKey);
  ASSERT_EQ(result.engineIds.size(), 3U);
  std::vector<std::string> names;
  for (const int id : result.engineIds) {
    const store::Engine engine = Load(id, true);
    names.push_back(engine.NAME);
    EXPECT_EQ(engine.pagecs, "");  // category-list engines carry no page parameter
    EXPECT_EQ(engine.HY, 1400);
    EXPECT_EQ(engine.DQ, 0);
    EXPECT_EQ(Column(id, "bz"), 1);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"丙", "甲", "乙"}));  // list order
}

TEST_F(EngineFileTest, AFileThatCannotBeReadIsAFailure) {
  // A missing path and a folder both fail, and no engine is inserted.
  EXPECT_FALSE(ImportEngineFile(stores(), fixture_.Dir().File("missing.cpt"), kRegion5, false, kKey)
                   .Imported());
  std::filesystem::create_directory(fixture_.Dir().File("folder.cpt"));
  EXPECT_FALSE(ImportEngineFile(stores(), fixture_.Dir().File("folder.cpt"), kRegion5, false, kKey)
                   .Imported());
  EXPECT_EQ(EngineCount(), 0);
}

// The fixed seed makes the bytes the same on every run; withNul decides whether zero bytes can
// appear.
std::string RandomBytes(std::size_t size, bool withNul) {
  std::mt19937 generator(20240611);
  std::uniform_int_distribution<int> byte(withNul ? 0 : 1, 255);
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) {
    bytes.push_back(static_cast<char>(byte(generator)));
  }
  return bytes;
}

TEST_F(EngineFileTest, OnlyEngineTextIsImportedAndTheCountsSayHowMuch) {
  struct Case {
    const char* file;
    std::string bytes;
    std::vector<std::string> names;  // none: the file is refused
    int skipped;
  };
  // A line whose name is empty, or only blanks once the escape is undone, is skipped and counted.
  // Empty and blank files add nothing and skip nothing, a NUL byte refuses the whole file even
  // after good lines, random bytes are refused, and a UTF-8 file is read as UTF-8.
  const Case cases[] = {
      {"cp936.cpt", text::Utf8ToCp936("甲站^t\r\n乙站^u\r\n"), {"甲站", "乙站"}, 0},
      {"utf8.cpt", "演示黄页站^t^http://x/(PAGE)\r\n", {"演示黄页站"}, 0},
      {"nameless.cpt", text::Utf8ToCp936("^t\r\n\x14 ^u\r\n名^v\r\n"), {"名"}, 2},
      {"empty.cpt", "", {}, 0},
      {"blank.cpt", "\r\n\r\n", {}, 0},
      {"only-nameless.cpt", "^t^u\r\n", {}, 1},
      {"nul.cpt", std::string("a^t\r\n\0b^u\r\n", 11), {}, 0},
      {"random.cpt", RandomBytes(3000, true), {}, 0},
      {"random-no-nul.cpt", RandomBytes(3000, false), {}, 0},
  };
  for (const Case& c : cases) {
    const std::int64_t before = EngineCount();
    const ImportResult result = Import(c.file, c.bytes);
    // Imported is true exactly when some engine was added; the refusal text is printed to explain
    // a failure.
    EXPECT_EQ(result.Imported(), !c.names.empty()) << c.file << ": " << result.refusal;
    EXPECT_EQ(result.skippedLines, c.skipped) << c.file;
    std::vector<std::string> names;
    for (const int id : result.engineIds) {
      names.push_back(Load(id).NAME);
    }
    EXPECT_EQ(names, c.names) << c.file;
    EXPECT_EQ(EngineCount() - before, static_cast<std::int64_t>(c.names.size())) << c.file;
    // With engines, the message gives the counts, for example 2 engines and 0 skipped lines for
    // cp936.cpt; otherwise it is kImportFailed.
    EXPECT_EQ(ImportMessage(result), c.names.empty()
                                         ? std::string(kImportFailed)
                                         : "引擎导入成功!\n导入 " + std::to_string(c.names.size()) +
                                               " 个引擎，跳过 " + std::to_string(c.skipped) + " 行")
        << c.file;
  }
}

TEST_F(EngineFileTest, AFailedWriteLeavesNoHalfFileBehind) {
  const store::Engine engine = TemplateRichEngine();
  // A missing folder and a path taken by a folder both fail, and that folder is left in place.
  EXPECT_FALSE(WriteEngineFile(fixture_.Dir().File("no/such/folder.cpt"), {engine}));
  std::filesystem::create_directory(fixture_.Dir().File("taken.cpt"));
  EXPECT_FALSE(WriteEngineFile(fixture_.Dir().File("taken.cpt"), {engine}));
  EXPECT_TRUE(std::filesystem::is_directory(fixture_.Dir().File("taken.cpt")));

  const std::string path = fixture_.Dir().File("old.cpt");
  fixture_.Dir().Write("old.cpt", "old");
  // Overwriting an existing file with two engines leaves exactly two lines in it.
  ASSERT_TRUE(WriteEngineFile(path, {engine, engine}));
  EXPECT_EQ(ReadEngineFile(path).lines.size(), 2U);
  // Nothing but the written files is left in the folder.
  int files = 0;
  // Counting the entries shows that neither the failed writes nor the replacement left a temporary
  // file behind.
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(fixture_.Dir().Path())) {
    ++files;
  }
  EXPECT_EQ(files, 4);  // main.jdb, cominfo.jdb, taken.cpt, old.cpt
}

TEST(ProposedFileName, NeverNamesAPathOutsideTheChosenFolder) {
  // Slashes, backslashes, control characters, NUL and invalid UTF-8 bytes become "_", and names
  // made only of "." or ".." have each dot replaced, while "..." is kept as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"a/b", "a_b"},
      {"黄页网", "黄页网"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"..\\win", ".._win"},
      {".", "_"},
      {"..", "__"},
      {"...", "..."},
      {"tab\there\nnew", "tab_here_new"},
      {std::string("nul\0x", 5), "nul_x"},
      {"bad\xff utf", "bad_ utf"},
      {"", ""},
  };
  for (const auto& [name, proposed] : cases) {
    EXPECT_EQ(ProposedFileName(name), proposed) << name;
  }
  // Long names are cut to at most 200 bytes; the Chinese case puts three-byte characters after 120
  // ASCII bytes, so a plain byte cut could land inside one.
  const std::string longName = ProposedFileName(std::string(300, 'a') + "/");
  EXPECT_LE(longName.size(), 200U);
  const std::string longChinese = ProposedFileName(
      std::string(120, 'x') + "网网网网网网网网网网网网网网网网网网网网网网网网网网网网");
  EXPECT_TRUE(text::IsValidUtf8(longChinese));  // never cut inside a character
  EXPECT_LE(longChinese.size(), 200U);
}

TEST_F(EngineFileTest, HostileFilesImportWhatTheyCanAndNothingHalf) {
  std::string hugeName(1 << 19, 'N');  // with the template below, a line of 1 MiB
  std::string manyFields = "many";
  for (int i = 0; i < 10000; ++i) {
    manyFields += "^f";
  }
  std::string binary = "bin";
  for (int c = 1; c < 256; ++c) {
    if (c != '\n') {
      binary.push_back(static_cast<char>(c));
    }
  }
  // Of the six lines only the last, with an empty name, is skipped; the huge line, the one with
  // ten thousand fields, the one with nearly every byte value, the invalid CP936 and the path-like
  // name are all imported.
  const std::string lines[] = {
      hugeName + "^" + std::string(1 << 19, 'T') + "^u^cn",
      manyFields,
      binary,
      "bad\x81\xff\xfe^\x81",  // invalid CP936 sequences
      "../../x/..\\y^t",       // a name with path separators
      "^no^name",
  };
  std::string file;
  for (const std::string& line : lines) {
    file += line + "\r\n";
  }
  const ImportResult result = Import("hostile.cpt", file);
  ASSERT_TRUE(result.Imported()) << result.refusal;
  EXPECT_EQ(result.engineIds.size(), 5U);
  EXPECT_EQ(result.skippedLines, 1);
  EXPECT_EQ(EngineCount(), 5);

  const store::Engine huge = Load(result.engineIds[0]);
  EXPECT_EQ(huge.NAME, hugeName);
  EXPECT_EQ(huge.TABLETEMPLATE.size(), std::size_t{1} << 19);
  EXPECT_EQ(huge.ComName, "cn");
  EXPECT_EQ(Load(result.engineIds[1]).NAME, "many");
  // Fields beyond the format are dropped; cs[5], the last field read, holds "f".
  EXPECT_EQ(Load(result.engineIds[1]).cs[5], "f");
  EXPECT_TRUE(text::IsValidUtf8(Load(result.engineIds[2]).NAME));
  // Each of the three invalid bytes in the name becomes one replacement character.
  EXPECT_EQ(Load(result.engineIds[3]).NAME, "bad\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(Load(result.engineIds[4]).NAME, "../../x/..\\y");
  // The name is stored as it was read; only ProposedFileName turns its separators into "_" when a
  // file name is made from it.
  EXPECT_EQ(ProposedFileName(Load(result.engineIds[4]).NAME), ".._.._x_.._y");
}

TEST_F(EngineFileTest, ACharacterWhoseSecondByteIsACaretStaysWhole) {
  // GBK 0x81 0x5E: the second byte is "^" in ASCII.
  const std::string name = text::Cp936ToUtf8("\x81\x5e");
  ASSERT_EQ(text::Utf8ToCp936(name), "\x81\x5e");
  store::Engine engine;
  engine.NAME = name + "站";
  engine.ComName = name;
  const std::string path = fixture_.Dir().File("caret.cpt");
  // The round trip succeeds only if neither the writer nor the reader treats the character's
  // second byte as a field separator.
  ASSERT_TRUE(WriteEngineFile(path, {engine}));
  const ImportResult result = ImportEngineFile(stores(), path, kRegion5, false, kKey);
  ASSERT_EQ(result.engineIds.size(), 1U);
  EXPECT_EQ(Load(result.engineIds[0]).NAME, engine.NAME);
  EXPECT_EQ(Load(result.engineIds[0]).ComName, name);
}

}  // namespace
}  // namespace qorvane::engines
