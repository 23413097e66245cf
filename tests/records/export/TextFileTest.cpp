// The two text formats: tab-separated CP936 text and UTF-8 CSV, checked byte for byte.

#include <gtest/gtest.h>

#include "base/Cp936.h"
#include "records/export/CsvFileWriter.h"
#include "records/export/ExportTable.h"
#include "support/TempDir.h"

namespace qorvane::records {
namespace {

using test::AwkwardColumns;
using test::AwkwardRows;
using test::ReadBytes;
using test::WriteTable;

TEST(TextFile, HoldsEveryValueFollowedByATabInCp936WithoutAHeader) {
  qorvane::test::TempDir dir;
  const std::string path = dir.File("list.txt");
  // WriteTable returns the paths it wrote, so a single path means the text format never splits
  // into parts.
  EXPECT_EQ(WriteTable(path, AwkwardColumns(), AwkwardRows()), std::vector<std::string>{path});

  // The raw bytes are kept so the encoding checks below see CP936. They are converted only for the
  // content comparison, where tabs, CR and LF inside values pass through unquoted and a null value
  // is just an empty field before its tab.
  const std::string bytes = ReadBytes(path);
  // The emoji alone becomes "?"; 喆 is a CP936 character and stays.
  EXPECT_EQ(text::Cp936ToUtf8(bytes),
            "1\t北京喆晟科技有限公司\t第一行\r\n第二行\t2.5\t1000000000000\t010-1234,5678\t\r\n"
            "-5\tsay \"hi\"\ttab\there\t\t536870912\t\t\r\n"
            "\t? 笑脸\ta,b\nc\t-0.125\t-536870912\t\t\r\n");
  // Double-byte CP936, not UTF-8: 北 is B1 B1.
  EXPECT_NE(bytes.find("\xB1\xB1"), std::string::npos);
  EXPECT_EQ(bytes.find("\xE5\x8C\x97"), std::string::npos);
}

TEST(CsvFile, QuotesOnlyTheFieldsThatNeedIt) {
  // Only a comma, a double quote, LF or CR makes a field quoted, and quotes inside are doubled; a
  // tab, leading or trailing spaces and the empty string stay bare.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"plain", "plain"},         {"", ""},
      {"a,b", "\"a,b\""},         {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"a\nb", "\"a\nb\""},       {"a\rb", "\"a\rb\""},
      {"tab\there", "tab\there"}, {" spaced ", " spaced "},
  };
  for (const auto& [value, field] : cases) {
    EXPECT_EQ(CsvField(value), field) << value;
  }
}

TEST(CsvFile, HoldsAByteOrderMarkTheCaptionsAndEveryRowInUtf8) {
  qorvane::test::TempDir dir;
  const std::string path = dir.File("list.csv");
  WriteTable(path, AwkwardColumns(), AwkwardRows());

  // Unlike the tab format, the CSV begins with the byte order mark and a caption row, and the
  // emoji survives because UTF-8 holds it.
  EXPECT_EQ(ReadBytes(path),
            "\xEF\xBB\xBF"
            "id,公司名称,公司简介,score,big,联系电话\r\n"
            "1,北京喆晟科技有限公司,\"第一行\r\n第二行\",2.5,1000000000000,\"010-1234,5678\"\r\n"
            "-5,\"say \"\"hi\"\"\",tab\there,,536870912,\r\n"
            ",😀 笑脸,\"a,b\nc\",-0.125,-536870912,\r\n");
}

}  // namespace
}  // namespace qorvane::records
