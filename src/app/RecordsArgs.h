#pragma once

// The options of qorvane-cli records, read and checked before any store is opened.

#include <optional>
#include <string>
#include <vector>

#include "records/RecordSource.h"

namespace qorvane::app {

struct RecordsArgs {
  records::RecordSource source;
  // Every record of the engine in every stored column, those first stored at or after this
  // local time ("YYYY-MM-DD HH:MM") when given; the form scripts read new records with.
  bool wholeEngine = false;
  std::optional<std::string> newSince;
  int page = 1;
  std::optional<int> pageSize;  // the MaxPerPage setting when not given
  bool json = false;
};

// Adds the conditions of a --query value "FIELD=TEXT[,FIELD=TEXT...]": a comma starts the
// next condition only where a field name and "=" follow it, so a text may hold commas. False
// with error set for a part that is no condition on a query field.
bool AddFieldConditions(const std::string& conditions, records::RecordQuery& query,
                        std::string& error);

// The options after the command's name (args[0]); nullopt with error set for wrong ones.
std::optional<RecordsArgs> ParseRecordsArgs(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace qorvane::app
