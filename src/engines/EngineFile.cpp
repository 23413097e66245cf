#include "engines/EngineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/Cp936.h"
#include "base/Utf8.h"
#include "engines/EngineFileFormat.h"
#include "engines/EngineFileText.h"

namespace qorvane::engines {
namespace {

// Leaves room for the extension within the 255 bytes most file systems allow.
constexpr std::size_t kMaxFileNameBytes = 200;
constexpr int kTemporaryNameAttempts = 100;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Opens a new file beside path; the mode follows the umask like any new file.
int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporaryPath = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

// Writes a temporary file and renames it over path, so a failed write leaves no half file.
bool ReplaceFile(const std::string& path, std::string_view bytes) {
  std::string temporaryPath;
  const int fd = CreateTemporaryBeside(path, temporaryPath);
  if (fd < 0) {
    return false;
  }
  const bool written = WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    ::unlink(temporaryPath.c_str());
    return false;
  }
  return true;
}

// The whole content of a regular file; nullopt when it cannot be opened or read. Opening
// does not wait: a pipe or device is refused instead of read.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.emplace();
    char buffer[65536];
    while (true) {
      const ssize_t count = ::read(fd, buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) {
        continue;
      }
      if (count < 0) {
        bytes.reset();
        break;
      }
      if (count == 0) {
        break;
      }
      bytes->append(buffer, static_cast<std::size_t>(count));
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace

EngineFileLines ReadEngineFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    return {{}, "the file cannot be read"};
  }
  return DecodeEngineFile(*bytes);
}

bool WriteEngineFile(const std::string& path, const std::vector<store::Engine>& engines) {
  std::string bytes;
  for (const store::Engine& engine : engines) {
    bytes += text::Utf8ToCp936(EncodeEngineLine(engine));
    bytes += "\r\n";
  }
  return ReplaceFile(path, bytes);
}

std::string ProposedFileName(std::string_view engineName) {
  std::string name;
  std::size_t pos = 0;
  while (pos < engineName.size()) {
    const text::DecodedChar decoded = text::DecodeUtf8At(engineName, pos);
    const bool unsafe = !decoded.valid || decoded.code < 0x20 || decoded.code == 0x7F ||
                        decoded.code == '/' || decoded.code == '\\';
    const std::string_view piece = unsafe ? "_" : engineName.substr(pos, decoded.length);
    pos += decoded.length;
    if (name.size() + piece.size() > kMaxFileNameBytes) {
      break;
    }
    name.append(piece);
  }
  if (name == "." || name == "..") {
    name.assign(name.size(), '_');
  }
  return name;
}

}  // namespace qorvane::engines
