#pragma once

// A small INI file reader/writer for Update.ini and qorvane.ini. It keeps the file's lines,
// so comments and the order of keys survive a write. Section and key names match in any
// letter case; values are taken as written after "=", trimmed of blanks.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::store {

class IniFile {
 public:
  // Reads the file; a missing or unreadable file leaves the object empty and gives false.
  bool Load(const std::string& path);
  // Writes the file with CR LF line ends; false when it cannot be written.
  bool Save(const std::string& path) const;

  void Parse(std::string_view content);
  std::string Text() const;

  std::string Get(std::string_view section, std::string_view key, std::string_view fallback) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // The section names in file order, as written; a name heading two sections is listed once.
  std::vector<std::string> Sections() const;

 private:
  struct Location {
    std::size_t sectionEnd = 0;  // index after the section's last line; npos: no section
    std::size_t keyLine = 0;     // index of the key's line; npos: no such key
  };
  Location Find(std::string_view section, std::string_view key) const;

  std::vector<std::string> lines_;
};

}  // namespace qorvane::store
