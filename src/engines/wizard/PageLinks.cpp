#include "engines/wizard/PageLinks.h"

#include <algorithm>
#include <cstddef>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "engines/wizard/HtmlTokenizer.h"

namespace qorvane::engines {
namespace {

// A link text this short may be the first part of a text an inner tag split.
constexpr std::size_t kSplitTextLimit = 5;

// The first '...' piece of a script call that looks like an address; none gives empty.
std::string_view QuotedAddress(std::string_view handler) {
  std::size_t open = handler.find('\'');
  while (open != std::string_view::npos) {
    const std::size_t close = handler.find('\'', open + 1);
    if (close == std::string_view::npos) {
      break;
    }
    const std::string_view piece = handler.substr(open + 1, close - open - 1);
    if (piece.find_first_of(".?") != std::string_view::npos) {
      return piece;
    }
    open = handler.find('\'', close + 1);
  }
  return {};
}

class LinkWalk {
 public:
  LinkWalk(const std::vector<std::string>& skippedTags, const LinkTrace& trace)
      : skippedTags_(skippedTags), trace_(trace) {}

  void Tag(const HtmlItem& tag) {
    std::string name = text::ToLowerAscii(tag.name);
    const bool skipped = std::any_of(skippedTags_.begin(), skippedTags_.end(),
                                     [&name](const std::string& skippedTag) {
                                       return text::EqualsIgnoreCase(name, skippedTag);
                                     });
    if (!skipped) {
      currentTag_ = std::move(name);
    }
    if (currentTag_ != "a") {
      return;
    }
    for (const HtmlParam& param : tag.params) {
      if (text::ToLowerAscii(text::TrimControl(param.name)) == "href") {
        SetTarget(param.value);
      } else if (param.name == "onClick" && target_ == "#") {
        const std::string_view address = QuotedAddress(param.value);
        if (!address.empty()) {
          SetTarget(address);
        }
      }
      // Listed again after every parameter it would only repeat itself, which on a page of
      // long addresses and many parameters takes memory quadratic in the page's size.
      if (!target_.empty() && !targetListed_) {
        found_.allTargets.push_back(target_);
        targetListed_ = true;
      }
    }
  }

  void Text(const HtmlItem& item) {
    const std::string_view text = text::TrimControl(item.text);
    if (trace_) {
      trace_(std::string(text) + "," + target_ + "," + currentTag_);
    }
    if (previousTag_ == "a" && currentTag_.find('/') != std::string::npos &&
        !found_.links.empty() && text::Cp936Length(found_.links.back().text) <= kSplitTextLimit) {
      found_.links.back().text += text;
    }
    previousTag_ = currentTag_;
    if (currentTag_ == "a" && !target_.empty() && !text.empty()) {
      found_.links.push_back({std::string(text), target_});
      currentTag_.clear();
      target_.clear();
    }
  }

  PageLinks Result() { return std::move(found_); }

 private:
  void SetTarget(std::string_view target) {
    target_ = target;
    targetListed_ = false;
  }

  const std::vector<std::string>& skippedTags_;
  const LinkTrace& trace_;
  std::string currentTag_;
  std::string previousTag_;
  std::string target_;
  bool targetListed_ = false;  // target_ is in the list since it was last set
  PageLinks found_;
};

}  // namespace

PageLinks ExtractLinks(std::string_view page, const std::vector<std::string>& skippedTags,
                       const LinkTrace& trace) {
  LinkWalk walk(skippedTags, trace);
  for (const HtmlItem& item : TokenizeHtml(page)) {
    if (item.kind == HtmlItemKind::Tag) {
      walk.Tag(item);
    } else if (item.kind == HtmlItemKind::Text) {
      walk.Text(item);
    }
  }
  return walk.Result();
}

}  // namespace qorvane::engines
