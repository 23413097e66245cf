// The binary spreadsheet format, read back by xlrd: Chinese labels as CP936 holds them,
// numbers as numbers, the 254-byte label limit and the 60,000-record parts.

#include <gtest/gtest.h>

#include <filesystem>

#include "records/export/ExportTable.h"
#include "records/export/XlsRecords.h"
#include "support/TempDir.h"

namespace qorvane::records {
namespace {

using test::NumberCell;
using test::TextCell;

TEST(XlsRecords, IntegersInTheSigned30BitRangeFitAnRkValue) {
  // 536870911 and -536870912 are 2^29 - 1 and -2^29, the two ends of the signed 30-bit range, and
  // each case one step beyond an end must not fit.
  const std::vector<std::pair<std::int64_t, bool>> cases{
      {0, true},          {-5, true},          {536870911, true},      {-536870912, true},
      {536870912, false}, {-536870913, false}, {1000000000000, false},
  };
  for (const auto& [number, fits] : cases) {
    EXPECT_EQ(xls::FitsRk(number), fits) << number;
  }
}

TEST(XlsRecords, AnRkValueIsTheIntegerShiftedLeftTwiceWithBit1Set) {
  std::string bytes;
  // Row 2, column 1, value -5: shifted left twice, -5 is -20, and setting bit 1 gives -18.
  xls::AppendRk(bytes, 2, 1, -5);
  EXPECT_EQ(bytes, std::string("\x7E\x02\x0A\x00\x02\x00\x01\x00\x00\x00\xEE\xFF\xFF\xFF", 14));
}

TEST(XlsFile, ReadsBackWithChineseLabelsNumbersAndBlanks) {
  qorvane::test::TempDir dir;
  const std::string path = dir.File("list.xls");
  EXPECT_EQ(test::WriteTable(path, test::AwkwardColumns(), test::AwkwardRows()),
            std::vector<std::string>{path});

  const auto sheet = test::ReadSheet(path, dir.File("reader.out"));
  // The reader's form of an empty cell, which every null value becomes.
  const std::string e = "e";
  // The values 1e12 and 536870912 lie outside the RK range yet still read back as numbers, while
  // the emoji comes back as "?", just as in the CP936 text file.
  EXPECT_EQ(sheet.cells,
            (std::vector<std::vector<std::string>>{
                {TextCell("id"), TextCell("公司名称"), TextCell("公司简介"), TextCell("score"),
                 TextCell("big"), TextCell("联系电话")},
                {NumberCell(1), TextCell("北京喆晟科技有限公司"), TextCell("第一行\r\n第二行"),
                 NumberCell(2.5), NumberCell(1e12), TextCell("010-1234,5678")},
                {NumberCell(-5), TextCell("say \"hi\""), TextCell("tab\there"), e,
                 NumberCell(536870912), e},
                {e, TextCell("? 笑脸"), TextCell("a,b\nc"), NumberCell(-0.125),
                 NumberCell(-536870912), e},
            }));

  const std::string bytes = test::ReadBytes(path);
  // A compound document whose stream holds a worksheet's BOF.
  EXPECT_EQ(bytes.substr(0, 8), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  EXPECT_NE(bytes.find(std::string("\x09\x08\x10\x00\x00\x06\x10\x00", 8)), std::string::npos);
  // −5 in row 2, column 0 as an RK record; the null beside it a BLANK with format 23.
  EXPECT_NE(bytes.find(std::string("\x7E\x02\x0A\x00\x02\x00\x00\x00\x00\x00\xEE\xFF\xFF\xFF", 14)),
            std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x01\x02\x06\x00\x02\x00\x03\x00\x17\x00", 10)),
            std::string::npos);
}

TEST(XlsFile, LabelsAreCutTo254BytesNeverInsideACharacter) {
  qorvane::test::TempDir dir;
  const std::string path = dir.File("labels.xls");
  // 253 single-byte characters, so one more byte reaches the 254-byte limit exactly.
  const std::string a253(253, 'a');
  const std::vector<std::pair<std::string, std::string>> cases{
      {a253 + "b", a253 + "b"},   // 254 bytes: whole
      {a253 + "bc", a253 + "b"},  // 255 bytes: the last byte goes
      {a253 + "中", a253},        // the double-byte character would straddle the limit
      {std::string(252, 'a') + "中", std::string(252, 'a') + "中"},  // ends on the limit
  };
  std::vector<std::vector<ExportValue>> rows;
  for (const auto& [text, label] : cases) {
    rows.push_back({ExportValue{text}});
  }
  test::WriteTable(path, {{"jj", "简介", CellKind::Text}}, rows);

  const auto sheet = test::ReadSheet(path, dir.File("reader.out"));
  // One header row plus one row per case; the ASSERT stops the test before the loop could index
  // past a short sheet.
  ASSERT_EQ(sheet.cells.size(), cases.size() + 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(sheet.cells[i + 1], std::vector<std::string>{TextCell(cases[i].second)}) << i;
  }
}

// One integer column, so that 60,001 records stay quick to write and read.
std::vector<std::string> WriteNumbers(const std::string& path, std::int64_t count) {
  // Begin gets the total count up front, and that count decides how many part files Finish
  // reports.
  const auto writer = MakeTableFileWriter(ExportFormat::Xls, path);
  writer->Begin({{"id", "id", CellKind::Integer}}, count);
  for (std::int64_t i = 1; i <= count; ++i) {
    writer->AddRow({ExportValue{i}});
  }
  return writer->Finish();
}

// The header, then the integers first, first + 1, … in rows 1..count, as xlrd reads them.
void ExpectNumbers(const std::string& path, std::int64_t first, std::int64_t count) {
  const auto sheet = test::ReadSheet(path, path + ".read");
  // An ASSERT here returns before the loop indexes rows the sheet may not have.
  ASSERT_EQ(sheet.cells.size(), static_cast<std::size_t>(count + 1)) << path;
  EXPECT_EQ(sheet.cells[0], std::vector<std::string>{TextCell("id")});
  for (std::int64_t i = 0; i < count; ++i) {
    ASSERT_EQ(sheet.cells[i + 1],
              std::vector<std::string>{NumberCell(static_cast<double>(first + i))})
        << i;
  }
}

TEST(XlsFile, SixtyThousandRecordsFitOneFile) {
  qorvane::test::TempDir dir;
  const std::string path = dir.File("list.xls");
  // Exactly kRecordsPerXlsFile records still give the plain path, with no part number.
  EXPECT_EQ(WriteNumbers(path, kRecordsPerXlsFile), std::vector<std::string>{path});
  ExpectNumbers(path, 1, 60000);
}

TEST(XlsFile, MoreRecordsGoIntoNumberedPartsEachWithItsHeader) {
  qorvane::test::TempDir dir;
  const std::string path = dir.File("list.xls");
  const std::vector<std::string> parts{dir.File("list1.xls"), dir.File("list2.xls")};
  // One record over the limit gives two numbered parts, and the unnumbered path is never created.
  EXPECT_EQ(WriteNumbers(path, kRecordsPerXlsFile + 1), parts);
  EXPECT_FALSE(std::filesystem::exists(path));

  ExpectNumbers(parts[0], 1, 60000);
  ExpectNumbers(parts[1], 60001, 1);
}

TEST(XlsFile, AShortCountStillGivesEveryPartItsFile) {
  qorvane::test::TempDir dir;
  const std::vector<std::string> parts{dir.File("list1.xls"), dir.File("list2.xls")};
  const auto writer = MakeTableFileWriter(ExportFormat::Xls, dir.File("list.xls"));
  // 60,001 records are promised but only one is added, so the part count follows the promise
  // rather than the rows written.
  writer->Begin({{"id", "id", CellKind::Integer}}, kRecordsPerXlsFile + 1);
  writer->AddRow({ExportValue{std::int64_t{1}}});
  EXPECT_EQ(writer->Finish(), parts);
  ExpectNumbers(parts[0], 1, 1);
  // The second part still exists and holds only its header.
  ExpectNumbers(parts[1], 1, 0);
}

TEST(XlsFile, AFileWhoseAllocationTableOutgrowsTheHeaderReadsBackWhole) {
  // 60,000 labels of 150 bytes make a stream of about 9.6 MB: its allocation table needs more
  // sectors than the header can list.
  qorvane::test::TempDir dir;
  const std::string path = dir.File("wide.xls");
  const auto writer = MakeTableFileWriter(ExportFormat::Xls, path);
  writer->Begin({{"jj", "简介", CellKind::Text}}, kRecordsPerXlsFile);
  // Each label starts with its own index, so rows read back in the wrong order or repeated would
  // fail the comparison.
  const auto text = [](std::int64_t i) { return std::to_string(i) + std::string(140, 'x'); };
  for (std::int64_t i = 0; i < kRecordsPerXlsFile; ++i) {
    writer->AddRow({ExportValue{text(i)}});
  }
  writer->Finish();
  // A file larger than this bound shows the case the test is named for was actually reached, not
  // just assumed from the row count.
  ASSERT_GT(std::filesystem::file_size(path), 109U * 128U * 512U);

  const auto sheet = test::ReadSheet(path, dir.File("reader.out"));
  ASSERT_EQ(sheet.cells.size(), static_cast<std::size_t>(kRecordsPerXlsFile + 1));
  EXPECT_EQ(sheet.cells[0], std::vector<std::string>{TextCell("简介")});
  for (std::int64_t i = 0; i < kRecordsPerXlsFile; ++i) {
    // ASSERT stops the 60,000-row loop at the first mismatch instead of reporting thousands.
    ASSERT_EQ(sheet.cells[i + 1], std::vector<std::string>{TextCell(text(i))}) << i;
  }
}

TEST(XlsFile, RefusesMoreRecordsThanTheCountPromised) {
  qorvane::test::TempDir dir;
  const auto writer = MakeTableFileWriter(ExportFormat::Xls, dir.File("list.xls"));
  // Although only one record is promised, the loop's 60,000 rows are accepted; the refusal comes
  // at the next row, the one that would need a second part.
  writer->Begin({{"id", "id", CellKind::Integer}}, 1);
  for (std::int64_t i = 0; i < kRecordsPerXlsFile; ++i) {
    writer->AddRow({ExportValue{i}});
  }
  EXPECT_THROW(writer->AddRow({ExportValue{std::int64_t{0}}}), ExportError);
}

}  // namespace
}  // namespace qorvane::records
