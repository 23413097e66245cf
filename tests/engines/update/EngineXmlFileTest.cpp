/*
 * Checks ReadEngineXml, which turns an XML recordset file holding one engine row into a list of
 * named columns, each with an optional value. Every case goes through Read, which writes the text
 * to a file in a temporary folder and then reads it back. An accepted file yields its columns in
 * schema order. A refused file yields no row and a non-empty error.
 */
#include <gtest/gtest.h>

#include "engines/update/EngineXmlFile.h"
#include "support/TempDir.h"
#include "support/UpdateSite.h"

namespace qorvane::engines {
namespace {

using Columns = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Each call rewrites the same 15.xml, so cases that share a folder replace one another's file.
std::optional<EngineXmlRow> Read(const test::TempDir& dir, const std::string& xml,
                                 std::string& error) {
  dir.Write("15.xml", xml);
  return ReadEngineXml(dir.File("15.xml"), error);
}

TEST(EngineXmlFile, ReadsTheDeclaredColumnsOfItsOneRow) {
  test::TempDir dir;
  std::string error;
  // Characters that are special in XML must come back exactly as written.
  const auto row =
      Read(dir, test::EngineRecordsetXml({{"name", "黄页 &<\"x\""}, {"engineid", "15"}}), error);
  ASSERT_TRUE(row) << error;
  EXPECT_EQ(row->columns, (Columns{{"name", "黄页 &<\"x\""}, {"engineid", "15"}}));

  // A column left out of the row is null; a column's own name comes from rs:name.
  const std::string renamed =
      "<xml xmlns:s='s' xmlns:rs='rs' xmlns:z='z'><s:Schema><s:ElementType name='row'>"
      "<s:AttributeType name='c0' rs:name='Com Name'/><s:AttributeType name='note'/>"
      "</s:ElementType></s:Schema><rs:data><z:row c0='v'/></rs:data></xml>";
  const auto read = Read(dir, renamed, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->columns, (Columns{{"Com Name", "v"}, {"note", std::nullopt}}));
}

TEST(EngineXmlFile, RefusesFilesThatAreNotOneHarmlessRow) {
  const std::string good = test::EngineRecordsetXml({{"name", "n"}, {"engineid", "15"}});
  // Copies the first z:row element, from its start through its closing "/>", and inserts the copy
  // in front of it.
  const std::string twoRows = [&] {
    std::string xml = good;
    const std::size_t row = xml.find("<z:row");
    xml.insert(row, xml.substr(row, xml.find("/>", row) + 2 - row));
    return xml;
  }();
  // The undeclared-attribute case depends on the row ending in "/>" followed by a newline and
  // "</rs:data>". The size case uses a name value that alone is kMaxEngineXmlBytes long, so the
  // whole file is larger than that limit.
  const struct {
    const char* what;
    std::string xml;
  } cases[] = {
      {"document type with an external entity",
       "<?xml version='1.0'?><!DOCTYPE xml [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>" +
           good.substr(0, good.find("name=\"n\"")) + "name=\"&e;\" engineid=\"15\"/>" +
           good.substr(good.find("</rs:data>"))},
      {"document type alone", "<!DOCTYPE xml>" + good},
      {"two rows", twoRows},
      {"no row", good.substr(0, good.find("<z:row")) + "</rs:data></xml>"},
      {"no schema", "<xml><rs:data xmlns:rs='r' xmlns:z='z'><z:row name='n'/></rs:data></xml>"},
      {"an undeclared attribute",
       good.substr(0, good.find("/>\n</rs:data>")) + " id=\"1\"/></rs:data></xml>"},
      {"not well-formed", good.substr(0, good.size() / 2)},
      {"over 1 MB", test::EngineRecordsetXml({{"name", std::string(kMaxEngineXmlBytes, 'x')}})},
  };
  test::TempDir dir;
  // All cases reuse one file, and each refusal must give no row and also say why.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(dir, c.xml, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  // A file that does not exist is refused too, and nothing is written before this read.
  EXPECT_FALSE(ReadEngineXml(dir.File("missing.xml"), error));
}

}  // namespace
}  // namespace qorvane::engines
