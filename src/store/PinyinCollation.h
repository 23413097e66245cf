#pragma once

// The collation PINYIN: ICU's Chinese collator, so Chinese characters sort in pinyin order
// whatever code-page row they sit in, and letters sort without regard to case. Texts the
// collator holds equal are ordered by their UTF-8 bytes, so the order is total; an ill-formed
// UTF-8 sequence compares as U+FFFD.

struct sqlite3;

namespace qorvane::store {

// Makes "collate PINYIN" known to the connection, with a collator of its own.
void RegisterPinyinCollation(sqlite3* db);

}  // namespace qorvane::store
