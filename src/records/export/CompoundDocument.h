#pragma once

// A compound document holding one stream: the container the binary spreadsheet format is read
// from. The stream's bytes are written as they come, right after the header, so a stream of
// any size needs no memory; the directory and the allocation tables follow it once its size
// is known, and the header is filled in last.

#include <cstdint>
#include <string>
#include <string_view>

namespace qorvane::records {

class StagedFile;

class CompoundDocument {
 public:
  // file: new and empty; streamName: ASCII, at most 31 characters.
  CompoundDocument(StagedFile& file, std::string_view streamName);

  void Write(std::string_view bytes);
  std::uint64_t StreamSize() const { return size_; }
  // Overwrites stream bytes already written, from offset on.
  void Rewrite(std::uint64_t offset, std::string_view bytes);
  // Writes the directory, the tables and the header; the file is complete afterwards.
  void Finish();

 private:
  StagedFile& file_;
  std::string streamName_;
  std::uint64_t size_ = 0;
};

}  // namespace qorvane::records
