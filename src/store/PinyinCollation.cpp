#include "store/PinyinCollation.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <memory>
#include <string_view>

namespace qorvane::store {
namespace {

struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorHandle = std::unique_ptr<UCollator, CollatorCloser>;

// Opened once. One collator must not compare on two threads at a time, so every connection
// gets a clone of its own; a connection is used by one thread at a time.
const UCollator* SharedCollator() {
  static const CollatorHandle shared = [] {
    UErrorCode status = U_ZERO_ERROR;
    CollatorHandle collator(ucol_open("zh@collation=pinyin", &status));
    if (U_FAILURE(status)) {
      return CollatorHandle();
    }
    // Letter case is a third-level difference, so comparing two levels deep ignores it.
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
  }();
  return shared.get();
}

// Without a collator (no ICU data) the texts still get a total order: their bytes.
int ComparePinyin(void* collator, int leftLength, const void* left, int rightLength,
                  const void* right) {
  const std::string_view a(static_cast<const char*>(left), static_cast<std::size_t>(leftLength));
  const std::string_view b(static_cast<const char*>(right), static_cast<std::size_t>(rightLength));
  if (collator != nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        ucol_strcollUTF8(static_cast<const UCollator*>(collator), a.data(), leftLength, b.data(),
                         rightLength, &status);
    if (U_SUCCESS(status) && order != UCOL_EQUAL) {
      return order == UCOL_LESS ? -1 : 1;
    }
  }
  return a.compare(b);
}

void CloseCollator(void* collator) {
  ucol_close(static_cast<UCollator*>(collator));
}

}  // namespace

void RegisterPinyinCollation(sqlite3* db) {
  CollatorHandle own;
  if (const UCollator* shared = SharedCollator()) {
    UErrorCode status = U_ZERO_ERROR;
    own.reset(ucol_clone(shared, &status));
    if (U_FAILURE(status)) {
      own.reset();
    }
  }
  // On success the connection closes the collator; on failure it is left to us.
  if (sqlite3_create_collation_v2(db, "PINYIN", SQLITE_UTF8, own.get(), ComparePinyin,
                                  CloseCollator) == SQLITE_OK) {
    static_cast<void>(own.release());
  }
}

}  // namespace qorvane::store
