#pragma once

// The tips of "hint.txt", one per line, and which one the hints window shows: the one after
// the tip shown last time, from the first again past the end.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::app {

inline constexpr const char* kHintFile = "hint.txt";

class HintList {
 public:
  // A missing or unreadable file gives no tips. UTF-8 text; a file that is not UTF-8 is
  // read as CP936, as older installations wrote it.
  static HintList Load(const std::string& file);
  explicit HintList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Starts on the tip after the stored index (HitIndex; text that is no number counts -1).
  void OpenAfter(std::string_view storedIndex);
  // The next tip; without tips nothing changes.
  void Next();

  bool Empty() const { return lines_.empty(); }
  int Index() const { return index_; }
  // The tip shown; empty without tips.
  std::string Current() const;

 private:
  void MoveTo(int index);

  std::vector<std::string> lines_;
  int index_ = 0;
};

}  // namespace qorvane::app
