/*
 * Checks the line format used to export engines: fields in a fixed order joined by "^", with
 * escapes for separators, line breaks and blanks, and numbers read leniently. Each field's place
 * comes from the schema's filePosition. The tests tie the format to the schema, check that
 * encoding and decoding give back the same record, and check how short, overlong and malformed
 * lines are read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engines/EngineFileFormat.h"
#include "store/EngineSchema.h"

namespace qorvane::engines {
namespace {

// Gives the place of a schema column in a line; value() throws if that column has no file
// position.
std::size_t FilePosition(std::string_view column) {
  return store::FindEngineColumn(column)->filePosition.value();
}

// Pads with empty strings up to the full field count, so lines of different lengths compare field
// by field.
std::vector<std::string> Padded(std::vector<std::string> fields) {
  fields.resize(kEngineLineFieldCount);
  return fields;
}

store::Engine SampleEngine() {
  store::Engine engine;
  engine.NAME = "name";
  engine.TABLETEMPLATE = "tt";
  engine.tableurl = "tu";
  engine.ComName = "cn";
  engine.ComLxr = "lxr";
  engine.ComZW = "zw";
  engine.ComJYFW = "jyfw";
  engine.ComTel = "tel";
  engine.ComFax = "fax";
  engine.ComAddress = "addr";
  engine.ComPostCode = "pc";
  engine.ComEmail = "mail";
  engine.ComUrl = "url";
  engine.jj = "jj";
  engine.PAGECOUNT = 12;
  engine.commobile = "mob";
  engine.cookie = "ck";
  engine.pagecs = "pcs";
  engine.refererbz = true;
  engine.bm = 1;
  engine.cs = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"};
  return engine;
}

TEST(EngineFileFormat, WritesTheFieldsInTheirOrderWithoutTheLastTwoExtraFields) {
  // Only six of the eight extra fields are written, and refererbz and bm are written as digits
  // just before them.
  EXPECT_EQ(EncodeEngineLine(SampleEngine()),
            "name^tt^tu^cn^lxr^zw^jyfw^tel^fax^addr^pc^mail^url^jj^12^mob^ck^pcs^1^1^"
            "c1^c2^c3^c4^c5^c6");
  store::Engine engine = SampleEngine();
  engine.refererbz = false;
  engine.bm = 0;
  EXPECT_EQ(EngineLineFields(engine)[FilePosition("refererbz")], "0");
  EXPECT_EQ(EngineLineFields(engine)[FilePosition("bm")], "0");
}

// Each column with a file position must belong to the record, lie inside the line and own its
// field alone; the final count shows no field is left without an owner.
TEST(EngineFileFormat, EveryFieldOfALineBelongsToExactlyOneRecordColumn) {
  std::vector<std::string> owners(kEngineLineFieldCount);
  for (const store::EngineSchemaColumn& column : store::EngineSchema()) {
    if (!column.filePosition) {
      continue;
    }
    EXPECT_TRUE(column.InRecord()) << column.name;
    ASSERT_LT(*column.filePosition, kEngineLineFieldCount) << column.name;
    EXPECT_EQ(owners[*column.filePosition], "") << column.name << " shares its field";
    owners[*column.filePosition] = column.name;
  }
  EXPECT_EQ(std::count(owners.begin(), owners.end(), ""), 0);
}

TEST(EngineFileFormat, ReadsFieldsIntoTheRecordTheyWereWrittenFrom) {
  store::Engine expected = SampleEngine();
  expected.cs[6] = expected.cs[7] = "";  // extra fields 7 and 8 are not in the format
  EXPECT_EQ(EngineFromLineFields(EngineLineFields(SampleEngine())), expected);

  // Numbers keep only their digits; the referer switch is on for "1" alone.
  std::vector<std::string> fields = Padded({});
  fields[FilePosition("pagecount")] = "p1a2";
  fields[FilePosition("bm")] = "";
  fields[FilePosition("refererbz")] = "yes";
  // "p1a2" keeps the digits 1 and 2 and reads as 12; an empty bm reads as 1; "yes" is not "1", so
  // refererbz stays off.
  const store::Engine lenient = EngineFromLineFields(fields);
  EXPECT_EQ(lenient.PAGECOUNT, 12);
  EXPECT_EQ(lenient.bm, 1);
  EXPECT_FALSE(lenient.refererbz);
  // A single field is enough; the others read as if they were empty.
  EXPECT_EQ(EngineFromLineFields({"only a name"}).NAME, "only a name");
}

TEST(EngineFileFormat, EscapesSeparatorsLineBreaksAndBlanks) {
  // A line feed after a carriage return is one escape; a lone line feed another; "^" is a
  // form feed in every field.
  EXPECT_EQ(JoinEngineLine({"a b", "x^y", "p\r\nq\nr", "^"}),
            "a\x14"
            "b^x\fy^p\x1eq\x1fr^\f");
}

TEST(EngineFileFormat, SplitsAndUndoesTheEscapes) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  // The escapes that the join writes are undone here: form feed back to "^", 0x14 to a blank, 0x1e
  // to CR LF and 0x1f to a lone LF.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a^b", {"a", "b"}},
      {"a^b^", {"a", "b"}},  // a separator at the very end adds no field
      {"a^^", {"a", ""}},    // ... but the one before it does
      {"^", {""}},
      {"^b", {"", "b"}},
      {"\f^x\fy^\x14\x1e\x1f", {"^", "x^y", " \r\n\n"}},  // escapes undone in every field
      {"a\rb^c\r", {"a\rb", "c\r"}},                      // a lone carriage return is data
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitEngineLine(c.line), c.fields) << c.line;
  }
}

TEST(EngineFileFormat, ReadsNoMoreThanTheFieldsOfTheFormat) {
  std::string line;
  for (int i = 0; i < 10000; ++i) {
    line += std::to_string(i) + "^";
  }
  const std::vector<std::string> fields = SplitEngineLine(line);
  ASSERT_EQ(fields.size(), kEngineLineFieldCount);
  // Splitting stops at kEngineLineFieldCount fields: the last one read is "25", so 26 fields are
  // kept and everything after them is dropped.
  EXPECT_EQ(fields.back(), "25");
}

TEST(EngineFileFormat, EveryTextFieldReadsBackAsWritten) {
  const std::vector<std::string> fields{
      "名称^甲",
      "<a href=\"(.*?)\">[^<]+</a>||http://x/(ID)",
      "http://x/?p=(PAGE)^http://y/?p=(PAGE)",
      "<td>公司：([^<]*)</td>",
      "two\r\nlines",
      "lone\rreturn",
      "feed\nonly",
      "  blanks  ",
      "ends with return\r",
      "\r",
      "\n",
      "^^",
      "",
  };
  // Padding both sides makes trailing empty fields compare equal, whether or not the split returns
  // them.
  EXPECT_EQ(Padded(SplitEngineLine(JoinEngineLine(fields))), Padded(fields));
}

}  // namespace
}  // namespace qorvane::engines
