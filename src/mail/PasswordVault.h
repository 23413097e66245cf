#pragma once

// The own mail account's password at rest. With a Secret Service on the desktop's session
// bus the password lives there and the settings hold only a marker; without one it is
// encrypted (libsodium secretbox) with a key made once per installation and kept in the
// 0600 file "mail.key" of AppDir, outside the stores. A value the settings hold in clear (an
// older installation's) is read as it is; the next save stores it protected.

#include <functional>
#include <string>
#include <string_view>

namespace qorvane::mail {

enum class SecretServiceUse {
  IfRunning,  // when a session bus is there and QORVANE_SECRET_STORE is not "file"
  Never,      // the key file only
};

inline constexpr const char* kMailKeyFile = "mail.key";

class PasswordVault {
 public:
  // log receives lines for the debug log (never the password); it may be empty.
  PasswordVault(std::string appDir, SecretServiceUse use,
                std::function<void(const std::string&)> log = {});

  // The form the settings keep. Throws std::runtime_error when neither way can keep it
  // (the key file cannot be written).
  std::string Protect(const std::string& password) const;
  // The password of a kept form; empty when it cannot be recovered (the key file or the
  // Secret Service entry is gone), which the log then says.
  std::string Reveal(const std::string& kept) const;

  static bool IsProtected(std::string_view kept);

 private:
  bool SecretServiceWanted() const;
  void Log(const std::string& line) const;

  std::string appDir_;
  SecretServiceUse use_;
  std::function<void(const std::string&)> log_;
};

}  // namespace qorvane::mail
