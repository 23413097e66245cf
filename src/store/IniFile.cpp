/*
 * Keeps an INI file as its raw lines and answers every lookup by scanning them, so a write changes
 * only the lines Set touched. Load reads the whole file and hands it to Parse, which splits it
 * into lines. Get and Set both go through Find, which locates the key's line and the section's
 * end. Text and Save join the lines again with CR LF.
 */
#include "store/IniFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/Strings.h"

namespace qorvane::store {
namespace {

// Spaces and tabs are trimmed at both ends; a trailing CR is also cut at the back.
std::string_view Blankless(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The section name of a "[name]" line, or nullopt-like empty view with ok false.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Blankless(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
    return false;
  }
  name = Blankless(line.substr(1, line.size() - 2));
  return true;
}

bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
  line = Blankless(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') {
    return false;
  }
  // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c"; a line without "=" is
  // no key.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return false;
  }
  key = Blankless(line.substr(0, equals));
  value = Blankless(line.substr(equals + 1));
  return true;
}

}  // namespace

bool IniFile::Load(const std::string& path) {
  lines_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  Parse(content.str());
  return true;
}

void IniFile::Parse(std::string_view content) {
  lines_.clear();
  // A UTF-8 byte order mark is dropped so that it does not stick to the first line's section or
  // key name.
  if (content.starts_with("\xEF\xBB\xBF")) {
    content.remove_prefix(3);
  }
  for (std::string& line : text::Split(content, "\n")) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines_.push_back(std::move(line));
  }
  // A file that ends in a line break splits into one last empty piece; dropping it keeps Text from
  // adding a blank line on every save.
  if (!lines_.empty() && lines_.back().empty()) {
    lines_.pop_back();
  }
}

std::string IniFile::Text() const {
  std::string out;
  for (const std::string& line : lines_) {
    out += line + "\r\n";
  }
  return out;
}

bool IniFile::Save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Text();
  return static_cast<bool>(out.flush());
}

IniFile::Location IniFile::Find(std::string_view section, std::string_view key) const {
  Location location{std::string::npos, std::string::npos};
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (SectionName(lines_[i], name)) {
      // A heading that appears twice switches the section on again, so keys are looked for in
      // every block of that name, and the end lands after the last non-blank line of the last
      // block.
      inSection = text::EqualsIgnoreCase(name, section);
      continue;
    }
    if (!inSection) {
      continue;
    }
    // Blank lines do not move the end: with "[a]", "x=1", "", a key added to a goes in at index 2,
    // after x=1 and before the blank line.
    if (!Blankless(lines_[i]).empty()) {
      location.sectionEnd = i + 1;
    }
    std::string_view lineKey;
    std::string_view value;
    // Only the first matching key counts; a later duplicate is never read or set.
    if (location.keyLine == std::string::npos && KeyOf(lines_[i], lineKey, value) &&
        text::EqualsIgnoreCase(lineKey, key)) {
      location.keyLine = i;
    }
  }
  // A section with no line after its heading ends right after the heading.
  if (location.sectionEnd == std::string::npos) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      std::string_view name;
      if (SectionName(lines_[i], name) && text::EqualsIgnoreCase(name, section)) {
        location.sectionEnd = i + 1;
        break;
      }
    }
  }
  return location;
}

std::string IniFile::Get(std::string_view section, std::string_view key,
                         std::string_view fallback) const {
  const Location location = Find(section, key);
  if (location.keyLine == std::string::npos) {
    return std::string(fallback);
  }
  std::string_view lineKey;
  std::string_view value;
  // The value is parsed again from the found line, since Find gives only its index.
  KeyOf(lines_[location.keyLine], lineKey, value);
  return std::string(value);
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  // A value cannot carry a line break into the file.
  std::string clean(value);
  std::erase_if(clean, [](char c) { return c == '\r' || c == '\n'; });
  const std::string line = std::string(key) + "=" + clean;
  const Location location = Find(section, key);
  if (location.keyLine != std::string::npos) {
    lines_[location.keyLine] = line;
  } else if (location.sectionEnd != std::string::npos) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(location.sectionEnd), line);
  } else {
    // No heading of that name exists, so the section is made at the end of the file, with the name
    // as given.
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line);
  }
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  for (const std::string& line : lines_) {
    std::string_view name;
    // A repeated name keeps the spelling of its first heading.
    if (SectionName(line, name) && std::ranges::none_of(names, [&](const std::string& known) {
          return text::EqualsIgnoreCase(known, name);
        })) {
      names.emplace_back(name);
    }
  }
  return names;
}

}  // namespace qorvane::store
