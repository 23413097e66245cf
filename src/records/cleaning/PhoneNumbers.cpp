// NormalisePhones of ContactNormalisers.h.

#include <algorithm>
#include <vector>

#include "base/Strings.h"
#include "records/cleaning/ContactNormalisers.h"
#include "records/cleaning/FullWidthText.h"

namespace qorvane::records {
namespace {

constexpr std::string_view kExtension = "转";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsMobile(std::string_view digits) {
  return digits.size() == 11 && digits[0] == '1';
}

bool IsLocal(std::string_view digits) {
  return digits.size() == 7 || digits.size() == 8;
}

// The pieces of a cell that each hold one number or more.
std::vector<std::string> SplitPieces(std::string text) {
  for (const char* separator : {"、", "或", "及", ",", ";", "/", "|", "\n", "\r"}) {
    text = text::ReplaceAll(text, separator, "^");
  }
  return text::Split(text, "^");
}

// The piece before its extension marker, and the digits after it.
std::pair<std::string, std::string> SplitExtension(const std::string& piece) {
  const std::string lower = text::ToLowerAscii(piece);
  std::size_t at = std::string::npos;
  std::size_t markEnd = 0;
  for (const std::string_view mark :
       {kExtension, std::string_view("分机"), std::string_view("ext")}) {
    if (const std::size_t found = lower.find(mark); found < at) {
      at = found;
      markEnd = found + mark.size();
    }
  }
  if (at == std::string::npos) {
    return {piece, {}};
  }
  std::string digits;
  for (std::size_t i = markEnd; i < piece.size(); ++i) {
    if (IsDigit(piece[i])) {
      digits += piece[i];
    } else if (!digits.empty()) {
      break;
    }
  }
  return {piece.substr(0, at), digits};
}

std::vector<std::string> DigitRuns(std::string_view text) {
  std::vector<std::string> runs;
  std::string run;
  for (const char c : text) {
    if (IsDigit(c)) {
      run += c;
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) {
    runs.push_back(std::move(run));
  }
  return runs;
}

// Reads the numbers of one piece (without its extension) in their written form. The digit
// groups are read by their lengths: a country code, an area code, then the number, which
// may itself be written in two groups; a short group right after a number is its extension.
class PieceReader {
 public:
  explicit PieceReader(std::vector<std::string> runs) : runs_(std::move(runs)) {}

  std::vector<std::string> Read() {
    while (next_ < runs_.size()) {
      ReadOne();
    }
    return std::move(numbers_);
  }

 private:
  bool More() const { return next_ + 1 < runs_.size(); }
  const std::string& Run() const { return runs_[next_]; }

  // Glues the following groups to the current one while the sum stays below size; true when
  // it reaches exactly size (the groups are then consumed).
  bool GlueTo(std::size_t size, std::string& glued) {
    glued = Run();
    std::size_t end = next_ + 1;
    while (glued.size() < size && end < runs_.size()) {
      glued += runs_[end++];
    }
    if (glued.size() != size || end == next_ + 1) {
      return false;
    }
    next_ = end;
    return true;
  }

  void Push(std::string number, bool local) {
    numbers_.push_back(std::move(number));
    area_.clear();
    afterLocal_ = local;
  }

  void ReadOne() {
    const std::string& run = Run();
    std::string glued;
    if (IsMobile(run)) {
      ++next_;
      Push(run, false);
    } else if (area_.empty() && run[0] == '1' && GlueTo(11, glued)) {
      Push(glued, false);
    } else if (afterLocal_ && run.size() <= 5 && (run[0] != '0' || !More())) {
      numbers_.back() += std::string(kExtension) + run;
      ++next_;
      afterLocal_ = false;
    } else if (IsLocal(run)) {
      ++next_;
      Push(area_.empty() ? run : area_ + "-" + run, true);
    } else if (!area_.empty() && (GlueTo(8, glued) || GlueTo(7, glued))) {
      Push(area_ + "-" + glued, true);
    } else if (area_.empty() && More() && (run == "86" || run == "086" || run == "0086")) {
      ++next_;  // the country code
    } else if (area_.empty() && More() && run.size() >= 2 && run.size() <= 4) {
      area_ = run[0] == '0' ? run : "0" + run;
      ++next_;
    } else if (run[0] == '0' && run.size() >= 10 && run.size() <= 12) {
      // An area code written together with its number: 010 and 02x have three digits.
      const std::size_t areaSize = run[1] == '1' || run[1] == '2' ? 3 : 4;
      ++next_;
      if (IsLocal(std::string_view(run).substr(areaSize))) {
        Push(run.substr(0, areaSize) + "-" + run.substr(areaSize), true);
      }
    } else {
      ++next_;
      afterLocal_ = false;
    }
  }

  std::vector<std::string> runs_;
  std::size_t next_ = 0;
  std::string area_;
  bool afterLocal_ = false;
  std::vector<std::string> numbers_;
};

}  // namespace

NormalisedPhones NormalisePhones(std::string_view value) {
  NormalisedPhones result;
  std::vector<std::string> numbers;
  for (const std::string& piece : SplitPieces(FoldFullWidth(value))) {
    const auto [numberPart, extension] = SplitExtension(piece);
    std::vector<std::string> found = PieceReader(DigitRuns(numberPart)).Read();
    if (!found.empty() && !extension.empty()) {
      found.back() += std::string(kExtension) + extension;
    }
    for (std::string& number : found) {
      if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
        numbers.push_back(std::move(number));
      }
    }
  }
  if (numbers.empty()) {
    result.phones = std::string(value);
    return result;
  }
  for (const std::string& number : numbers) {
    if (IsMobile(number) && result.mobileFound.empty()) {
      result.mobileFound = number;
    }
  }
  result.phones = text::Join(numbers, "^");
  return result;
}

}  // namespace qorvane::records
