#pragma once

// A new file beside an export's target, which takes the target's name only once it is
// complete: a failed or abandoned export leaves neither a half file nor a damaged old one.

#include <cstdint>
#include <string>
#include <string_view>

namespace qorvane::records {

class StagedFile {
 public:
  // Creates an empty file (mode 0600) in the target's folder; throws ExportError.
  explicit StagedFile(std::string target);
  // Removes the file unless it has taken the target's place.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The staged file's own name, for libraries that write the file themselves.
  const std::string& Path() const { return path_; }
  const std::string& Target() const { return target_; }

  // Appends bytes, buffered.
  void Write(std::string_view bytes);
  // Overwrites bytes already written, from offset on (for sizes and counts known only at the
  // end).
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  // Writes out what is buffered and puts the contents on disk, with the mode of a file the
  // user made; the file may still be committed afterwards.
  void Close();
  // Closes the file if need be and renames it over the target.
  void Commit();

 private:
  void Flush();
  [[noreturn]] void Fail(const std::string& what) const;

  std::string target_;
  std::string path_;
  std::string buffer_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace qorvane::records
