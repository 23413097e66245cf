#pragma once

// Hands an export's rows to its file writer on a thread of its own, a batch at a time, so the
// store is read while the file format does its work. Rows live in a few batches that are
// filled again and again, so their texts keep their room.

#include <array>
#include <cstddef>
#include <future>
#include <string>
#include <vector>

#include "base/SerialWorker.h"
#include "records/export/TableFileWriter.h"

namespace qorvane::records {

class BackgroundRowWriter {
 public:
  // The writer has begun; it is used only on the background thread until Flush returns.
  BackgroundRowWriter(TableFileWriter& writer, std::size_t columnCount);
  // Without Flush (an error while reading): waits for the batch being written, drops the rest.
  ~BackgroundRowWriter() = default;
  BackgroundRowWriter(const BackgroundRowWriter&) = delete;
  BackgroundRowWriter& operator=(const BackgroundRowWriter&) = delete;

  // The next row to fill, one value per column, holding an earlier row's values. Throws the
  // writer's error once a batch has failed.
  std::vector<ExportValue>& NextRow();
  // Waits until every row filled is written; throws the writer's error.
  void Flush();

 private:
  struct Batch {
    std::vector<std::vector<ExportValue>> rows;
    std::size_t filled = 0;
    std::future<std::string> written;
  };

  void HandOver();

  TableFileWriter& writer_;
  std::size_t columnCount_;
  std::array<Batch, 3> batches_;
  std::size_t current_ = 0;
  // Declared last so it stops, and no task touches the batches, before they go.
  SerialWorker worker_;
};

// A row value read into place, reusing the room of the text it replaces.
void AssignText(ExportValue& value, std::string_view text);

}  // namespace qorvane::records
