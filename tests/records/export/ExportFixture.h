#pragma once

// Stores with engines and records put straight in, for the export tests, and a file writer
// that keeps what it is given.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/export/TableFileWriter.h"
#include "store/Stores.h"
#include "support/StoreFixture.h"

namespace qorvane::records::test {

// A record's columns and their values; every other column is null.
using RecordColumns = std::vector<std::pair<std::string, store::SqlValue>>;

// Inserts the record and returns its id.
std::int64_t PutRecord(const store::Stores& stores, const RecordColumns& columns);

// Inserts an engine with its region, industry and keyword flag.
void PutEngine(const store::Stores& stores, std::int64_t id, std::int64_t dq, std::int64_t hy,
               bool keyword);

// The names of the records of cominfo meeting the condition, in id order, joined by " ".
std::string NamesWhere(const store::Stores& stores, const std::string& condition);

class RecordingWriter : public TableFileWriter {
 public:
  void Begin(const std::vector<ExportColumn>& columns, std::int64_t recordCount) override {
    columns_ = columns;
    announced_ = recordCount;
  }
  void AddRow(const std::vector<ExportValue>& row) override { rows_.push_back(row); }
  std::vector<std::string> Finish() override {
    if (failFinish_) {
      throw ExportError("the file is in use");
    }
    return {"recorded"};
  }

  void FailFinish() { failFinish_ = true; }
  const std::vector<ExportColumn>& Columns() const { return columns_; }
  std::int64_t Announced() const { return announced_; }
  const std::vector<std::vector<ExportValue>>& Rows() const { return rows_; }

 private:
  std::vector<ExportColumn> columns_;
  std::int64_t announced_ = -1;
  std::vector<std::vector<ExportValue>> rows_;
  bool failFinish_ = false;
};

}  // namespace qorvane::records::test
