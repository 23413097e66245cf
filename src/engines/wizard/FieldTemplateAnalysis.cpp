#include "engines/wizard/FieldTemplateAnalysis.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "engines/wizard/FieldTemplateRules.h"
#include "engines/wizard/HtmlTokenizer.h"
#include "harvest/template/Pattern.h"

namespace qorvane::engines {
namespace {

constexpr std::size_t kTailAfterValue = 4;
constexpr std::size_t kRepairContext = 6;
constexpr std::size_t kShortestRepairValue = 6;
constexpr std::size_t kFirstRepairNode = 2;
constexpr std::size_t kMostRepairWords = 1;

// A text that is only the line break between two tags, as a page saved with CR LF line ends
// shows it, or as the site sent it.
bool IsBareLineBreak(std::string_view text) {
  return text == "\r\n" || text == "\n" || text == "\r";
}

// The page's texts in order, untrimmed, without bare line breaks and script code.
std::vector<std::string_view> TextNodes(std::string_view page, bool debugMode,
                                        const WizardLog& log) {
  std::vector<std::string_view> nodes;
  for (const HtmlItem& item : TokenizeHtml(page)) {
    if (item.kind != HtmlItemKind::Text) {
      continue;
    }
    if (debugMode) {
      log(std::string(item.text));
    }
    if (!IsBareLineBreak(item.text) && item.text.find("function") == std::string_view::npos) {
      nodes.push_back(item.text);
    }
  }
  return nodes;
}

class FieldTemplateFinder {
 public:
  FieldTemplateFinder(std::string_view pageA, std::string_view pageB,
                      const std::vector<std::string>& rowKeywords, bool debugMode,
                      const WizardLog& log, std::vector<std::string>& templates)
      : pageA_(pageA),
        pageB_(pageB),
        nodesA_(TextNodes(pageA_, debugMode, log)),
        nodesB_(TextNodes(pageB_, debugMode, log)),
        rowKeywords_(rowKeywords),
        log_(log),
        templates_(templates) {}

  // Each node of page A (after the first) that names a field is tried as its label.
  void FindByLabels() {
    // The first node is passed: each step moves on before it looks.
    std::size_t k = 0;
    while (++k < nodesA_.size()) {
      const std::size_t examined = k;
      TryLabel(k);
      k = std::max(k, examined);  // a step back never examines a node again
    }
    log_("模板匹配完成!");
  }

  // A node of page A that holds one of the words, is missing from page B and occurs in
  // page B's text in the same surroundings exactly once.
  void FindByWords(std::size_t entry, const std::vector<std::string>& words) {
    if (entry >= templates_.size() || !templates_[entry].empty()) {
      return;
    }
    const std::string number = std::to_string(entry);
    log_("正在修补匹配模板" + number + "!");
    for (std::size_t i = kFirstRepairNode; i < nodesA_.size(); ++i) {
      if (IsRepairCandidate(nodesA_[i], words) && TryValueNode(entry, nodesA_[i])) {
        log_("模板" + number + "匹配成功!");
        return;
      }
    }
    log_("模板" + number + "匹配失败!");
  }

 private:
  bool HasA(std::size_t i) const { return i < nodesA_.size(); }
  bool HasB(std::size_t i) const { return i < nodesB_.size(); }

  std::optional<std::size_t> FirstNodeOfBStartingWith(std::string_view label) const {
    const auto found = std::find_if(nodesB_.begin(), nodesB_.end(), [label](std::string_view node) {
      return node.starts_with(label);
    });
    if (found == nodesB_.end()) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(found - nodesB_.begin());
  }

  // Moves k and j past a pair of blank nodes after them; false when a node is missing.
  bool PassBlankPair(std::size_t& k, std::size_t& j, std::string_view& value) const {
    if (!HasA(k + 1) || !HasB(j + 1)) {
      return false;
    }
    if (IsBlankText(nodesA_[k + 1]) && IsBlankText(nodesB_[j + 1])) {
      ++k;
      ++j;
      if (!HasA(k + 1)) {
        return false;
      }
      value = nodesA_[k + 1];
    }
    return true;
  }

  void TryLabel(std::size_t& k) {
    const std::optional<std::size_t> field = FieldOfText(nodesA_[k], rowKeywords_);
    if (!field) {
      return;
    }
    std::string_view label = nodesA_[k];
    std::string_view value;
    const std::optional<LabelSplit> split = SplitAtLabel(nodesA_[k]);
    if (split) {
      label = split->label;
      value = split->value;
    } else if (HasA(k + 1)) {
      value = nodesA_[k + 1];
    } else {
      return;
    }
    std::optional<std::size_t> found = FirstNodeOfBStartingWith(label);
    if (!found || *found == 0 || *field >= templates_.size() || !templates_[*field].empty()) {
      return;
    }
    std::size_t j = *found;
    if (split) {
      // The label nodes themselves are compared below.
      --k;
      --j;
    } else if (!PassBlankPair(k, j, value)) {
      return;
    }
    if (!PassBlankPair(k, j, value) || !HasB(j + 1)) {
      return;
    }
    if (nodesA_[k + 1] == nodesB_[j + 1]) {
      ++k;  // the same text on both pages is no value
      return;
    }
    std::optional<std::string> made = TemplateAroundValue(label, value);
    if (!made) {
      return;
    }
    templates_[*field] = std::move(*made);
    log_("模板" + std::to_string(*field) + "匹配成功!");
    ++k;
  }

  // Page A from the label up to the value, the group, and the 4 bytes after the value.
  std::optional<std::string> TemplateAroundValue(std::string_view label,
                                                 std::string_view value) const {
    const std::size_t labelAt = pageA_.find(label);
    if (labelAt == std::string_view::npos || value.empty()) {
      return std::nullopt;
    }
    const std::string_view fromLabel = pageA_.substr(labelAt);
    const std::size_t valueAt = fromLabel.find(value);
    if (valueAt == std::string_view::npos) {
      return std::nullopt;
    }
    return EscapeBrackets(fromLabel.substr(0, valueAt)) + CaptureGroupFor(WordCount(value)) +
           EscapeBrackets(
               text::CutToCp936Bytes(fromLabel.substr(valueAt + value.size()), kTailAfterValue));
  }

  bool IsRepairCandidate(std::string_view node, const std::vector<std::string>& words) const {
    const std::string_view trimmed = text::TrimControl(node);
    const bool holdsWord = std::any_of(words.begin(), words.end(), [node](const std::string& word) {
      return !word.empty() && node.find(word) != std::string_view::npos;
    });
    return holdsWord && text::Cp936Length(trimmed) >= kShortestRepairValue &&
           std::none_of(
               nodesB_.begin(), nodesB_.end(),
               [node](std::string_view other) { return text::EqualsIgnoreCase(node, other); }) &&
           WordCount(trimmed) <= kMostRepairWords;
  }

  // Each place of the node in page A, with 6 bytes around it, tried on page B.
  bool TryValueNode(std::size_t entry, std::string_view node) {
    const std::string group = CaptureGroupFor(WordCount(node));
    const std::string_view page = pageA_;
    for (std::size_t at = page.find(node); at != std::string_view::npos;
         at = page.find(node, at + 1)) {
      const std::string_view before = page.substr(0, at);
      const std::string start = text::Cp936Length(before) < kRepairContext
                                    ? text::CutToCp936Bytes(page, kRepairContext)
                                    : std::string(text::LastCp936Bytes(before, kRepairContext));
      std::string candidate =
          start + group + text::CutToCp936Bytes(page.substr(at + node.size()), kRepairContext);
      if (MatchesOnceOnPageB(candidate)) {
        templates_[entry] = std::move(candidate);
        return true;
      }
    }
    return false;
  }

  bool MatchesOnceOnPageB(std::string_view candidate) const {
    const std::vector<harvest::Pattern::Match> matches =
        harvest::Pattern(candidate).FindAll(pageB_);
    return matches.size() == 1 && !matches.front().group1.empty() &&
           matches.front().group1.find('^') == std::string_view::npos;
  }

  std::string_view pageA_;
  std::string_view pageB_;
  std::vector<std::string_view> nodesA_;
  std::vector<std::string_view> nodesB_;
  const std::vector<std::string>& rowKeywords_;
  const WizardLog& log_;
  std::vector<std::string>& templates_;
};

}  // namespace

void DeriveFieldTemplates(std::string_view pageA, std::string_view pageB,
                          const std::vector<std::string>& rowKeywords, const ValueWords& words,
                          bool debugMode, const WizardLog& log,
                          std::vector<std::string>& templates) {
  FieldTemplateFinder finder(pageA, pageB, rowKeywords, debugMode, log, templates);
  finder.FindByLabels();
  finder.FindByWords(0, words.companyName);
  finder.FindByWords(1, words.contact);
  finder.FindByWords(2, words.jobTitle);
}

}  // namespace qorvane::engines
