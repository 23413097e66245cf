// Rows reach the file writer on its own thread in the order read, with the values of each row
// and none left over from the row whose room it reuses; the writer's failure reaches the
// reading side.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/export/BackgroundRowWriter.h"

namespace qorvane::records {
namespace {

class RecordingWriter final : public TableFileWriter {
 public:
  explicit RecordingWriter(std::size_t failAt = 0) : failAt_(failAt) {}

  void Begin(const std::vector<ExportColumn>&, std::int64_t) override {}
  void AddRow(const std::vector<ExportValue>& row) override {
    if (failAt_ != 0 && rows.size() + 1 == failAt_) {
      throw ExportError("cannot write list.xls: No space left on device");
    }
    rows.push_back(row);
  }
  std::vector<std::string> Finish() override { return {}; }

  std::vector<std::vector<ExportValue>> rows;

 private:
  std::size_t failAt_;
};

// Row i: a text, a null or an integer by turns, so every kind of value lands in room an
// earlier row of another kind left.
std::vector<ExportValue> RowNumber(int i) {
  switch (i % 3) {
    case 0:
      return {ExportValue{"公司" + std::to_string(i)}, ExportValue{std::int64_t{i}}};
    case 1:
      return {ExportValue{}, ExportValue{std::string(i % 50, 'x')}};
    default:
      return {ExportValue{std::int64_t{-i}}, ExportValue{}};
  }
}

void Fill(std::vector<ExportValue>& row, const std::vector<ExportValue>& values) {
  for (std::size_t c = 0; c < values.size(); ++c) {
    if (const auto* text = std::get_if<std::string>(&values[c])) {
      AssignText(row[c], *text);
    } else {
      row[c] = values[c];
    }
  }
}

TEST(BackgroundRowWriter, EveryRowArrivesInOrderWithItsOwnValues) {
  for (const int count : {0, 1, 255, 256, 257, 2000}) {
    RecordingWriter writer;
    BackgroundRowWriter background(writer, 2);
    for (int i = 0; i < count; ++i) {
      Fill(background.NextRow(), RowNumber(i));
    }
    background.Flush();
    ASSERT_EQ(writer.rows.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(writer.rows[i], RowNumber(i)) << count << " rows, row " << i;
    }
  }
}

TEST(BackgroundRowWriter, TheWritersFailureReachesTheReader) {
  RecordingWriter writer(300);
  BackgroundRowWriter background(writer, 2);
  EXPECT_THROW(
      {
        for (int i = 0; i < 5000; ++i) {
          Fill(background.NextRow(), RowNumber(i));
        }
        background.Flush();
      },
      ExportError);
  EXPECT_EQ(writer.rows.size(), 299U);
}

TEST(BackgroundRowWriter, ReadingMayStopWithoutFlushing) {
  RecordingWriter writer;
  {
    BackgroundRowWriter background(writer, 2);
    for (int i = 0; i < 1000; ++i) {
      Fill(background.NextRow(), RowNumber(i));
    }
  }
  // Whatever was handed over was written in order; nothing after the stop.
  for (std::size_t i = 0; i < writer.rows.size(); ++i) {
    ASSERT_EQ(writer.rows[i], RowNumber(static_cast<int>(i)));
  }
  EXPECT_LE(writer.rows.size(), 1000U);
}

}  // namespace
}  // namespace qorvane::records
