#pragma once

// Plain text lists from the records of a listing: one column's values (e-mail addresses,
// telephone, fax or mobile numbers) or one line per record made from a custom format. Written
// in CP936, CR LF after each line, whole or not at all.

#include <cstdint>
#include <string>
#include <string_view>

#include "records/RecordSource.h"
#include "store/Database.h"

namespace qorvane::records {

enum class ContactList { Email, Tel, Fax, Mobile, Custom };

// The column a value list writes ("email", "tel", "fax", "mobile"); empty for Custom.
std::string_view ContactListColumn(ContactList list);

struct ContactListOutcome {
  enum class Result { Written, NoRecords, NoKey };
  Result result = Result::Written;
  std::int64_t lines = 0;
  std::string reason;  // why no file was written, for the user

  bool Written() const { return result == Result::Written; }
};

// Writes the list of every record of the source (in id order) into path, replacing the file.
// customFormat is read for Custom only (the setting ExportFormat). No file is written when
// the source has no records or a custom format has no fit key. Throws ExportError when the
// file cannot be written (nothing is left behind), std::invalid_argument for a bad query,
// store::StoreError when the store fails.
ContactListOutcome WriteContactList(const store::Database& company, const RecordSource& source,
                                    ContactList list, std::string_view customFormat,
                                    const std::string& path);

}  // namespace qorvane::records
