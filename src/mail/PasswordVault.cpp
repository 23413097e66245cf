/*
 * Turns a mail password into the text kept in the settings and back. Protect stores the password
 * in the desktop secret service when that is wanted and works, keeping only a marker, or else
 * seals it with a random key from the key file under appDir_ and keeps a prefixed base64 box.
 * Reveal reads either form back, passes any other text through as it stands, and logs and returns
 * an empty text when it cannot recover the password.
 */
#include "mail/PasswordVault.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>

#include "mail/SecretService.h"

namespace qorvane::mail {
namespace {

constexpr std::string_view kSecretServiceMark = "secret-service:v1";
constexpr std::string_view kSealedPrefix = "sealed:v1:";

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

void StartSodium() {
  // The static runs sodium_init once per process; because the result is kept, a failed start
  // throws on this and every later call.
  static const bool started = sodium_init() >= 0;
  if (!started) {
    throw std::runtime_error("libsodium could not start");
  }
}

// Owns one descriptor and closes it on destruction; copying is deleted so it is closed only once.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

std::optional<Key> ReadKey(const std::string& path) {
  // O_NOFOLLOW makes the open fail when the key file is a symbolic link.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (file.Get() < 0) {
    return std::nullopt;
  }
  Key key{};
  // A file shorter than the 32-byte key counts as no key.
  if (::read(file.Get(), key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
    return std::nullopt;
  }
  // A copied installation may have widened the mode; only its owner may read the key.
  ::fchmod(file.Get(), S_IRUSR | S_IWUSR);
  return key;
}

Key MakeKey(const std::string& path) {
  Key key{};
  randombytes_buf(key.data(), key.size());
  // The key goes to a staging name first, created with O_EXCL and owner-only mode and synced, so
  // the final name never shows a partly written key.
  const std::string staged = path + ".new";
  ::unlink(staged.c_str());
  {
    const FileDescriptor file(
        ::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (file.Get() < 0 ||
        ::write(file.Get(), key.data(), key.size()) != static_cast<ssize_t>(key.size()) ||
        ::fsync(file.Get()) != 0) {
      ::unlink(staged.c_str());
      throw std::runtime_error("cannot write the mail key file " + path);
    }
  }
  // link refuses an existing name, so two programs making a key at once keep the first.
  if (::link(staged.c_str(), path.c_str()) != 0) {
    ::unlink(staged.c_str());
    // The link lost to another writer, so the key already at the path is used instead and both
    // programs seal with the same key.
    if (std::optional<Key> existing = ReadKey(path)) {
      return *existing;
    }
    throw std::runtime_error("cannot write the mail key file " + path);
  }
  ::unlink(staged.c_str());
  return key;
}

std::string Base64(const unsigned char* data, std::size_t size) {
  std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating zero
  return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string out(text.size(), '\0');
  std::size_t size = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), nullptr, &size, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

std::string Seal(const std::string& password, const Key& key) {
  // Box layout: the 24-byte nonce, then the 16-byte MAC with the ciphertext; a 10-byte password
  // makes 50 bytes, 68 base64 characters after the prefix.
  std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(box.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                        nonce, key.data());
  return std::string(kSealedPrefix) +
         Base64(reinterpret_cast<const unsigned char*>(box.data()), box.size());
}

std::optional<std::string> Open(std::string_view sealed, const Key& key) {
  const std::optional<std::string> box = FromBase64(sealed);
  // Anything under 40 bytes cannot hold a nonce and a MAC and is turned away before decryption.
  if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    return std::nullopt;
  }
  const auto* nonce = reinterpret_cast<const unsigned char*>(box->data());
  const std::size_t cipherSize = box->size() - crypto_secretbox_NONCEBYTES;
  std::string password(cipherSize - crypto_secretbox_MACBYTES, '\0');
  // open_easy checks the MAC, so a wrong key or altered text fails here instead of giving garbage.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()),
                                 nonce + crypto_secretbox_NONCEBYTES, cipherSize, nonce,
                                 key.data()) != 0) {
    return std::nullopt;
  }
  return password;
}

}  // namespace

PasswordVault::PasswordVault(std::string appDir, SecretServiceUse use,
                             std::function<void(const std::string&)> log)
    : appDir_(std::move(appDir)), use_(use), log_(std::move(log)) {}

bool PasswordVault::IsProtected(std::string_view kept) {
  return kept == kSecretServiceMark || kept.starts_with(kSealedPrefix);
}

bool PasswordVault::SecretServiceWanted() const {
  if (use_ == SecretServiceUse::Never) {
    return false;
  }
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");  // NOLINT(concurrency-mt-unsafe)
  const char* choice = std::getenv("QORVANE_SECRET_STORE");   // NOLINT(concurrency-mt-unsafe)
  // The secret service is tried only with a non-empty session bus address and when
  // QORVANE_SECRET_STORE is unset or other than file.
  return bus != nullptr && *bus != '\0' &&
         (choice == nullptr || std::string_view(choice) != "file");
}

void PasswordVault::Log(const std::string& line) const {
  if (log_) {
    log_(line);
  }
}

std::string PasswordVault::Protect(const std::string& password) const {
  if (password.empty()) {
    return {};
  }
  // This default reason is what the log line carries when the secret service is not tried.
  std::string why = "no session bus";
  if (SecretServiceWanted()) {
    if (StoreInSecretService(appDir_, password, why)) {
      return std::string(kSecretServiceMark);
    }
  }
  StartSodium();
  const std::string keyFile = appDir_ + kMailKeyFile;
  Log("邮箱密码未存入桌面的密钥服务（" + why + "），改为用本机密钥文件 " + keyFile + " 加密保存");
  const std::optional<Key> existing = ReadKey(keyFile);
  // With no readable key file a new key is made, which may turn out to be another program's key.
  Key key = existing ? *existing : MakeKey(keyFile);
  std::string sealed = Seal(password, key);
  sodium_memzero(key.data(), key.size());
  return sealed;
}

std::string PasswordVault::Reveal(const std::string& kept) const {
  if (kept == kSecretServiceMark) {
    std::string why;
    std::optional<std::string> found = LookUpInSecretService(appDir_, why);
    if (!found) {
      Log("桌面的密钥服务中没有找到邮箱密码" + (why.empty() ? std::string() : "（" + why + "）"));
    }
    return found.value_or("");
  }
  if (!kept.starts_with(kSealedPrefix)) {
    return kept;  // clear text of an older installation
  }
  StartSodium();
  std::optional<Key> key = ReadKey(appDir_ + kMailKeyFile);
  std::optional<std::string> password =
      key ? Open(std::string_view(kept).substr(kSealedPrefix.size()), *key) : std::nullopt;
  if (key) {
    sodium_memzero(key->data(), key->size());
  }
  if (!password) {
    Log("邮箱密码无法用本机密钥文件解开，请在邮件发送设置中重新输入");
  }
  return password.value_or("");
}

}  // namespace qorvane::mail
