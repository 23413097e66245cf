/*
 * Reads the cominfo row with that id into a RecordContact. The email goes through
 * text::TrimControl, while the name and lxr columns are taken as stored.
 */
#include "mail/RecordContact.h"

#include "base/Strings.h"

namespace qorvane::mail {

std::optional<RecordContact> ReadRecordContact(const store::Stores& stores, std::int64_t id) {
  const store::Query record =
      stores.OpenCompanyQuery("select name, lxr, email from cominfo where id=?", {id});
  if (record.Eof()) {
    return std::nullopt;
  }
  return RecordContact{record.Text("name"), record.Text("lxr"),
                       std::string(text::TrimControl(record.Text("email")))};
}

}  // namespace qorvane::mail
