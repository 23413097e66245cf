/*
 * Rows are filled in one of three batches of up to 256 rows. A full batch is queued on the worker,
 * and the next batch in turn is reused only after its earlier write has finished.
 */
#include "records/export/BackgroundRowWriter.h"

namespace qorvane::records {
namespace {

constexpr std::size_t kRowsPerBatch = 256;

}  // namespace

BackgroundRowWriter::BackgroundRowWriter(TableFileWriter& writer, std::size_t columnCount)
    : writer_(writer), columnCount_(columnCount) {}

std::vector<ExportValue>& BackgroundRowWriter::NextRow() {
  if (batches_[current_].filled == kRowsPerBatch) {
    HandOver();
  }
  Batch& batch = batches_[current_];
  if (batch.filled == batch.rows.size()) {
    // A row is created only the first time a place is used; after that it is refilled in place.
    batch.rows.emplace_back(columnCount_);
  }
  return batch.rows[batch.filled++];
}

void BackgroundRowWriter::HandOver() {
  Batch& full = batches_[current_];
  full.written = worker_.Run([this, &full] {
    for (std::size_t i = 0; i < full.filled; ++i) {
      writer_.AddRow(full.rows[i]);
    }
    return std::string();
  });
  current_ = (current_ + 1) % batches_.size();
  Batch& next = batches_[current_];
  if (next.written.valid()) {
    next.written.get();
  }
  next.filled = 0;
}

void BackgroundRowWriter::Flush() {
  if (batches_[current_].filled > 0) {
    HandOver();
  }
  // Waits for every batch's write and empties them all, so filling starts afresh.
  for (Batch& batch : batches_) {
    if (batch.written.valid()) {
      batch.written.get();
    }
    batch.filled = 0;
  }
}

void AssignText(ExportValue& value, std::string_view text) {
  if (auto* held = std::get_if<std::string>(&value)) {
    held->assign(text);
  } else {
    value = std::string(text);
  }
}

}  // namespace qorvane::records
