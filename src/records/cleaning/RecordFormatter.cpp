/*
 * Walks the records in the range in id order, one slice per transaction, and works out each
 * record's new contact values from the options, writing back only the columns that differ.
 * NextRecords reads a slice after the last id seen, NewValues builds the new values, and
 * RecordWriter issues one cached update statement per set of changed columns. Progress is reported
 * as records are read, and a cancel is checked before each record.
 */
#include "records/cleaning/RecordFormatter.h"

#include <array>
#include <map>
#include <vector>

#include "base/Strings.h"
#include "records/cleaning/ContactNormalisers.h"
#include "records/cleaning/NumberFormat.h"

namespace qorvane::records {
namespace {

using store::SqlValue;
using store::StoreId;

// Both the slice size read by NextRecords and the number of records per commit.
constexpr std::int64_t kRecordsPerTransaction = 1000;

// The columns a record may be rewritten in, in the order of the update statement.
enum Column { kTel, kFax, kEmail, kUrl, kMobile, kColumns };
// A column's enum value is its bit in the changed mask and its place in the set list.
constexpr std::array<const char*, kColumns> kColumnNames{"tel", "fax", "email", "url", "mobile"};

struct ContactRecord {
  std::int64_t id = 0;
  std::array<std::string, kColumns> values;
};

// Lays out each number of a "^"-joined value on its own; an empty layout leaves the value as it
// is.
std::string LayoutEach(std::string_view value, const std::string& layout) {
  if (layout.empty()) {
    return std::string(value);
  }
  std::vector<std::string> numbers = text::Split(value, "^");
  for (std::string& number : numbers) {
    number = FormatNumber(number, layout);
  }
  return text::Join(numbers, "^");
}

std::array<std::string, kColumns> NewValues(const ContactRecord& record,
                                            const FormatOptions& options) {
  std::array<std::string, kColumns> values = record.values;
  if (options.normalise) {
    const NormalisedPhones tel = NormalisePhones(values[kTel]);
    values[kTel] = tel.phones;
    values[kFax] = NormalisePhones(values[kFax]).phones;
    values[kMobile] = NormalisePhones(values[kMobile]).phones;
    // The first mobile number found in tel fills the mobile column only when that column is empty
    // after normalising.
    if (values[kMobile].empty()) {
      values[kMobile] = tel.mobileFound;
    }
    values[kEmail] = NormaliseEmail(values[kEmail]);
    values[kUrl] = NormaliseWebAddress(values[kUrl]);
  }
  values[kTel] = LayoutEach(values[kTel], options.telLayout);
  values[kFax] = LayoutEach(values[kFax], options.faxLayout);
  if (options.lowerEmail) {
    values[kEmail] = text::ToLowerAscii(values[kEmail]);
  }
  if (options.lowerUrl) {
    values[kUrl] = text::ToLowerAscii(values[kUrl]);
  }
  return values;
}

// One update statement per set of changed columns, prepared when first needed.
class RecordWriter {
 public:
  explicit RecordWriter(const store::Database& db) : db_(db) {}

  // changed holds one bit per column; for 0b101 the statement is update cominfo set tel=?,email=?
  // where id=?, binding tel at 1, email at 2 and the id at 3.
  void Write(std::int64_t id, unsigned changed, const std::array<std::string, kColumns>& values) {
    auto found = statements_.find(changed);
    if (found == statements_.end()) {
      found = statements_.emplace(changed, db_.Prepare(UpdateSql(changed))).first;
    }
    store::Statement& statement = found->second;
    int position = 1;
    for (int column = 0; column < kColumns; ++column) {
      if ((changed & (1U << column)) != 0) {
        statement.BindText(position++, values[static_cast<std::size_t>(column)]);
      }
    }
    statement.Bind(position, SqlValue(id)).Run();
  }

 private:
  static std::string UpdateSql(unsigned changed) {
    std::string set;
    for (int column = 0; column < kColumns; ++column) {
      if ((changed & (1U << column)) != 0) {
        set += (set.empty() ? "" : ",") +
               std::string(kColumnNames[static_cast<std::size_t>(column)]) + "=?";
      }
    }
    return "update cominfo set " + set + " where id=?";
  }

  const store::Database& db_;
  std::map<unsigned, store::Statement> statements_;
};

// The next records after the id given: reading in slices keeps no statement open on the
// table across the commits that write it.
// Mobile is read only when the normalisers may fill it.
std::vector<ContactRecord> NextRecords(const store::Database& db, const std::string& range,
                                       bool withMobile, std::int64_t afterId) {
  std::vector<ContactRecord> records;
  // Without mobile its value stays empty, and NewValues leaves it empty when not normalising, so
  // it never counts as changed.
  const int columns = withMobile ? kColumns : kMobile;
  // The range condition is appended after id>?, and the limit keeps a slice to
  // kRecordsPerTransaction records.
  for (store::Query query =
           db.Open(std::string("select id, tel, fax, email, url") + (withMobile ? ", mobile" : "") +
                       " from cominfo where id>?" + range + " order by id limit ?",
                   std::array<SqlValue, 2>{afterId, kRecordsPerTransaction});
       !query.Eof(); query.Next()) {
    ContactRecord& record = records.emplace_back();
    record.id = query.Int(0);
    for (int column = 0; column < columns; ++column) {
      record.values[static_cast<std::size_t>(column)] = query.Text(column + 1);
    }
  }
  return records;
}

}  // namespace

bool FormatOptions::AnyChosen() const {
  return !telLayout.empty() || !faxLayout.empty() || lowerEmail || lowerUrl || normalise;
}

FormatResult FormatRecords(const store::Stores& stores, const FormatOptions& options,
                           CleaningProgress& progress) {
  const store::Database& db = stores.Db(StoreId::Company);
  const std::string range = RangeCondition(stores, options.range);
  const std::int64_t total = db.Open("select count(id) from cominfo where 1=1" + range).Int(0);
  progress.Report("0/" + std::to_string(total), 0, total);

  FormatResult result;
  RecordWriter writer(db);
  // The first slice takes records with ids above 0; lastId then moves past every record read,
  // changed or not.
  std::int64_t lastId = 0;
  while (!result.cancelled) {
    const std::vector<ContactRecord> records = NextRecords(db, range, options.normalise, lastId);
    if (records.empty()) {
      break;
    }
    store::Transaction transaction(db);
    for (const ContactRecord& record : records) {
      // A cancel stops in the middle of a slice; the records already written in it are still
      // committed below, and the rest stay untouched.
      if (progress.CancelRequested()) {
        result.cancelled = true;
        break;
      }
      const std::array<std::string, kColumns> values = NewValues(record, options);
      unsigned changed = 0;
      for (int column = 0; column < kColumns; ++column) {
        const auto at = static_cast<std::size_t>(column);
        if (values[at] != record.values[at]) {
          changed |= 1U << column;
        }
      }
      if (changed != 0) {
        writer.Write(record.id, changed, values);
        ++result.written;
      }
      lastId = record.id;
      ++result.read;
      if (IsReportDue(result.read, total)) {
        progress.Report(std::to_string(result.read) + "/" + std::to_string(total), result.read,
                        total);
      }
    }
    // Runs after a cancel too, and the loop condition then ends the walk.
    transaction.Commit();
  }
  return result;
}

}  // namespace qorvane::records
