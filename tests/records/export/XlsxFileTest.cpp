// The spreadsheet file of today's format, read back by openpyxl: whole UTF-8 texts, numbers,
// the header row's look and the fitted column widths.

#include <gtest/gtest.h>

#include "records/export/ColumnWidths.h"
#include "records/export/ExportTable.h"
#include "support/TempDir.h"

namespace qorvane::records {
namespace {

using test::NumberCell;
using test::TextCell;

TEST(ColumnWidths, CountAWideCharacterAsTwo) {
  const std::vector<std::pair<std::string, std::size_t>> cases{
      {"", 0},  {"abc", 3}, {"a\tb\r", 2}, {"中文", 4}, {"a中b", 4},
      {"😀", 2}, {"é", 1},   {"ｱ", 1},      {"Ａ", 2},
  };
  for (const auto& [text, width] : cases) {
    EXPECT_EQ(DisplayWidth(text), width) << text;
  }
}

TEST(ColumnWidths, FollowTheWidestLineUpToACap) {
  ColumnWidths widths(2);
  widths.Add(0, "abc");
  widths.Add(0, "公司名称");
  widths.Add(0, "x\n长长长长长长长长\ny");
  widths.Add(1, std::string(500, 'z'));
  EXPECT_EQ(widths.Width(0), 16 + 2);
  EXPECT_EQ(widths.Width(1), ColumnWidths::kMaxWidth);
}

TEST(XlsxFile, ReadsBackWithWholeTextsNumbersAndAFilteredFrozenBoldHeader) {
  qorvane::test::TempDir dir;
  const std::string path = dir.File("list.xlsx");
  auto rows = test::AwkwardRows();
  rows[2][4] = ExportValue{std::int64_t{9007199254740993}};  // 2^53 + 1: no double holds it
  // A text that looks like the format's escape of a character stays as it is.
  rows.push_back({ExportValue{std::int64_t{7}}, ExportValue{std::string(100, 'w')},
                  ExportValue{"_x0041_"}, ExportValue{}, ExportValue{}, ExportValue{}});
  EXPECT_EQ(test::WriteTable(path, test::AwkwardColumns(), rows), std::vector<std::string>{path});

  const auto sheet = test::ReadSheet(path, dir.File("reader.out"));
  const std::string e = "e";
  EXPECT_EQ(sheet.cells,
            (std::vector<std::vector<std::string>>{
                {TextCell("id"), TextCell("公司名称"), TextCell("公司简介"), TextCell("score"),
                 TextCell("big"), TextCell("联系电话")},
                {NumberCell(1), TextCell("北京喆晟科技有限公司"), TextCell("第一行\r\n第二行"),
                 NumberCell(2.5), NumberCell(1e12), TextCell("010-1234,5678")},
                {NumberCell(-5), TextCell("say \"hi\""), TextCell("tab\there"), e,
                 NumberCell(536870912), e},
                {e, TextCell("😀 笑脸"), TextCell("a,b\nc"), NumberCell(-0.125),
                 TextCell("9007199254740993"), e},
                {NumberCell(7), TextCell(std::string(100, 'w')), TextCell("_x0041_"), e, e, e},
            }));

  // The library pads every width it stores by the width of a cell's margins.
  EXPECT_EQ(sheet.extras,
            (std::vector<std::string>{
                "freeze A2",
                "filter A1:F5",
                "bold 1 1 1 1 1 1",
                "widths 4.7109375 60.7109375 10.7109375 8.7109375 18.7109375 15.7109375",
            }));
}

TEST(XlsxFile, RefusesMoreRecordsThanOneSheetHolds) {
  qorvane::test::TempDir dir;
  const auto writer = MakeTableFileWriter(ExportFormat::Xlsx, dir.File("big.xlsx"));
  EXPECT_THROW(writer->Begin(test::AwkwardColumns(), 1048576), ExportError);
}

}  // namespace
}  // namespace qorvane::records
