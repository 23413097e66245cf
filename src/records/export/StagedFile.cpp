/*
 * Stages an export in a uniquely named file beside its target and renames it over the target only
 * on Commit. Write buffers appends up to 64 KiB. WriteAt flushes first, so its offsets refer to
 * bytes already in the file. Close flushes the buffer, gives the file the mode a new user file
 * would get, then syncs and closes it. Commit then renames the file and syncs the folder. The
 * destructor unlinks any file that was not committed.
 */
#include "records/export/StagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "records/export/TableFileWriter.h"

namespace qorvane::records {
namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

// The process's umask, read without setting it (umask() would change it for a moment under
// other threads creating files).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      // /proc reports the mask in octal after the tab, as in "Umask:\t0022"; stoul skips the
      // whitespace and parses base 8.
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
  }
  return 022;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace

StagedFile::StagedFile(std::string target) : target_(std::move(target)) {
  // mkostemp rewrites the X's in place, so pattern ends up as the staged file's own name.
  std::string pattern = target_ + ".export-XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    Fail("cannot create");
  }
  path_ = std::move(pattern);
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
  if (!committed_ && !path_.empty()) {
    ::unlink(path_.c_str());
  }
}

void StagedFile::Write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferBytes) {
    Flush();
  }
}

void StagedFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  // The buffer goes out first: pwrite does not move the append position, and bytes still buffered
  // would later be written over the patch.
  Flush();
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail("cannot write");
    }
    // write and pwrite may write fewer bytes than asked for; the loop resumes from where they
    // stopped.
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
}

void StagedFile::Flush() {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail("cannot write");
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  buffer_.clear();
}

void StagedFile::Close() {
  if (fd_ < 0) {
    return;
  }
  Flush();
  // With umask 022, 0666 & ~022 gives 0644 in place of mkostemp's 0600.
  if (::fchmod(fd_, 0666 & ~CurrentUmask()) != 0 || ::fsync(fd_) != 0) {
    Fail("cannot write");
  }
  // fd_ is cleared before close, so a failed close is not repeated by the destructor and a second
  // Close returns at once.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    Fail("cannot write");
  }
}

void StagedFile::Commit() {
  Close();
  // rename replaces an existing target in one step, so readers see either the old file or the
  // complete new one.
  if (::rename(path_.c_str(), target_.c_str()) != 0) {
    Fail("cannot replace");
  }
  committed_ = true;
  // The rename itself reaches the disk with the folder.
  const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void StagedFile::Fail(const std::string& what) const {
  throw ExportError(what + " " + target_ + ": " + std::system_category().message(errno));
}

}  // namespace qorvane::records
