#pragma once

// The word lists the template wizard reads from the engine store's fieldcaption table.

#include <string>
#include <string_view>
#include <vector>

#include "store/Stores.h"

namespace qorvane::engines {

// The fieldcaption row a list is kept in.
struct WordListKey {
  std::string_view tableName;
  std::string_view fieldName;
};

// Tags passed over while reading link texts.
inline constexpr WordListKey kLinkTagsPassedOver{"urlkey", "urlkey"};
// Words that occur in company names, contact-person texts and job titles.
inline constexpr WordListKey kCompanyNameWords{"comkey", "comname"};
inline constexpr WordListKey kContactWords{"comkey", "comlxr"};
inline constexpr WordListKey kJobTitleWords{"comkey", "comzw"};

// The non-empty items of the ","-separated keyword list of the first such row; empty when
// there is no such row.
std::vector<std::string> ReadWordList(const store::Stores& stores, WordListKey key);

}  // namespace qorvane::engines
