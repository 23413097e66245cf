/*
 * Keeps the do-not-contact list in the company store. DoNotContactEntry normalises text into an
 * entry, and both adding and removing use it, so both work on the same form. IsDoNotContact builds
 * the address and each of its domain suffixes and checks them all with a single IN query.
 */
#include "mail/DoNotContact.h"

#include "base/Strings.h"
#include "mail/MailAddress.h"

namespace qorvane::mail {

std::optional<std::string> DoNotContactEntry(std::string_view text) {
  std::string entry = text::ToLowerAscii(text::TrimControl(text));
  // Only one leading "@" is dropped, so "@example.com" is stored as "example.com".
  if (entry.starts_with('@')) {
    entry.erase(0, 1);
  }
  if (!IsPlainAddress(entry)) {
    return std::nullopt;
  }
  const std::size_t at = entry.find('@');
  if (at != std::string::npos) {
    return IsMailAddress(entry) && entry.find('@', at + 1) == std::string::npos
               ? std::optional<std::string>(entry)
               : std::nullopt;
  }
  // "example.com" passes, while "com", ".com" and "example." do not.
  const bool domain =
      entry.find('.') != std::string::npos && !entry.starts_with('.') && !entry.ends_with('.');
  return domain ? std::optional<std::string>(entry) : std::nullopt;
}

bool AddToDoNotContact(const store::Stores& stores, std::string_view text, const Clock& clock) {
  const std::optional<std::string> entry = DoNotContactEntry(text);
  if (!entry) {
    return false;
  }
  // An entry already on the list leaves its row and its added time unchanged, and the call still
  // returns true.
  stores.Exec(store::StoreId::Company,
              "insert into mailblock (entry, added) values (?, ?) on conflict (entry) do nothing",
              {*entry, LocalTimeText(clock)});
  return true;
}

bool RemoveFromDoNotContact(const store::Stores& stores, std::string_view text) {
  const std::optional<std::string> entry = DoNotContactEntry(text);
  if (!entry) {
    return false;
  }
  stores.Exec(store::StoreId::Company, "delete from mailblock where entry=?", {*entry});
  // Changes() reports the rows deleted by the last statement, so 0 means the entry was not on the
  // list.
  return stores.Db(store::StoreId::Company).Changes() > 0;
}

std::vector<std::string> DoNotContactEntries(const store::Stores& stores) {
  std::vector<std::string> entries;
  for (store::Query rows = stores.OpenCompanyQuery("select entry from mailblock order by entry");
       !rows.Eof(); rows.Next()) {
    entries.push_back(rows.Text(0));
  }
  return entries;
}

bool IsDoNotContact(const store::Stores& stores, std::string_view address) {
  const std::string lower = text::ToLowerAscii(text::TrimControl(address));
  // The whole lower-cased address is the first candidate, which matches address entries.
  std::vector<store::SqlValue> candidates{lower};
  // Text without "@" is taken as a domain starting at byte 0.
  const std::size_t at = lower.rfind('@');
  // The domain and every domain above it: a.b.example.com, b.example.com, example.com, com.
  for (std::size_t start = at == std::string::npos ? 0 : at + 1; start < lower.size();) {
    candidates.emplace_back(lower.substr(start));
    const std::size_t dot = lower.find('.', start);
    if (dot == std::string::npos) {
      break;
    }
    start = dot + 1;
  }
  // One placeholder per candidate, matching the bound values one for one.
  std::string sql = "select 1 from mailblock where entry in (?";
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    sql += ", ?";
  }
  sql += ") limit 1";
  return !stores.Db(store::StoreId::Company).Open(sql, candidates).Eof();
}

}  // namespace qorvane::mail
