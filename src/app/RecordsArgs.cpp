/*
 * Parses and checks the records command's options before any store is touched. Each option fills
 * one RecordsArgs, and the options --query, --from, --to and --new-only mark the source as a
 * query. The checks after the loop demand exactly one source and a complete date range, and they
 * allow --new-since only with a whole engine. AddFieldConditions splits a --query value into field
 * conditions, and two helpers check minute times and page numbers.
 */
#include "app/RecordsArgs.h"

#include <cctype>
#include <limits>

#include "base/Strings.h"

namespace qorvane::app {
namespace {

// The upper bound accepted for --page-size.
constexpr int kMostPerPage = 10000;

// "YYYY-MM-DD HH:MM" with a month, day, hour and minute in range; it compares as text with
// the stored "YYYY-MM-DD HH:MM:SS" load dates.
bool IsMinuteText(const std::string& text) {
  // Each d in the shape stands for one digit; every other character must match exactly.
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd";
  if (text.size() != kShape.size()) {
    return false;
  }
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) {
      return false;
    }
  }
  // stoi cannot fail here, because the shape check put two digits at each position read; the day
  // is checked only against 1 to 31.
  const auto number = [&text](std::size_t pos) { return std::stoi(text.substr(pos, 2)); };
  return number(5) >= 1 && number(5) <= 12 && number(8) >= 1 && number(8) <= 31 &&
         number(11) <= 23 && number(14) <= 59;
}

std::optional<int> WholeNumberFrom1(const std::string& text, int most) {
  const auto number = text::ParseInteger(text);
  // Rejects text that is no integer, values below 1 and values above most; the cast to int comes
  // only after this check.
  if (!number || *number < 1 || *number > most) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

}  // namespace

bool AddFieldConditions(const std::string& conditions, records::RecordQuery& query,
                        std::string& error) {
  // Each pass reads one condition from start: the field up to "=", then the text up to the comma
  // that begins the next condition.
  std::size_t start = 0;
  while (start < conditions.size()) {
    const std::size_t equals = conditions.find('=', start);
    // Only the start of a condition can lack "=", since commas without a following field= stay
    // inside the previous text.
    if (equals == std::string::npos) {
      error = "--query takes FIELD=TEXT, not: " + conditions.substr(start);
      return false;
    }
    const std::string field = conditions.substr(start, equals - start);
    if (!records::IsQueryField(field)) {
      error = "not a field of the records: \"" + field +
              "\" (fields: name, lxr, zw, jyfw, tel, mobile, fax, address, postcode, email, url, "
              "notefrom, jj, cs1 ... cs8)";
      return false;
    }
    std::size_t end = equals + 1;
    // Traced on "name=Li, Co,tel=123": the comma after Li is followed by " Co,tel", which is no
    // field, so the scan moves on; the next comma is followed by tel, which is a field, so the
    // text is "Li, Co".
    for (;; ++end) {
      end = conditions.find(',', end);
      if (end == std::string::npos) {
        break;
      }
      const std::size_t nextEquals = conditions.find('=', end + 1);
      if (nextEquals != std::string::npos &&
          records::IsQueryField(conditions.substr(end + 1, nextEquals - end - 1))) {
        break;
      }
    }
    // With no further condition, the text runs to the end of the value.
    const std::size_t textEnd = end == std::string::npos ? conditions.size() : end;
    query.fields.push_back({field, conditions.substr(equals + 1, textEnd - equals - 1)});
    // Resumes just past the separating comma; past the end, the loop stops.
    start = end == std::string::npos ? conditions.size() : end + 1;
  }
  return true;
}

std::optional<RecordsArgs> ParseRecordsArgs(const std::vector<std::string>& args,
                                            std::string& error) {
  RecordsArgs parsed;
  int sources = 0;
  bool queryGiven = false;
  bool pageGiven = false;
  std::optional<std::string> from;
  std::optional<std::string> to;
  // args[0] is the command's name, so the options start at index 1.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that needs a value but comes last fails this test and falls through to the
    // unknown-or-incomplete error.
    const bool hasValue = i + 1 < args.size();
    if ((arg == "--engine" || arg == "--folder") && hasValue) {
      const auto id = text::ParseInteger(args[++i]);
      if (!id) {
        error = "not an " + arg.substr(2) + " id: " + args[i];
        return std::nullopt;
      }
      parsed.source = arg == "--engine" ? records::RecordSource::Engine(*id)
                                        : records::RecordSource::Folder(*id);
      // Each --engine or --folder counts, so giving two of them fails the one-source check below.
      ++sources;
    } else if (arg == "--query" && hasValue) {
      if (!AddFieldConditions(args[++i], parsed.source.query, error)) {
        return std::nullopt;
      }
      queryGiven = true;
    } else if ((arg == "--from" || arg == "--to") && hasValue) {
      (arg == "--from" ? from : to) = args[++i];
      // The value is stored before it is checked; a failed check ends parsing anyway.
      if (!records::IsDayText(args[i])) {
        error = arg + " takes a day as YYYY-MM-DD, not: " + args[i];
        return std::nullopt;
      }
      queryGiven = true;
    } else if (arg == "--new-only") {
      parsed.source.query.newOnly = true;
      queryGiven = true;
    } else if (arg == "--new-since" && hasValue) {
      parsed.newSince = args[++i];
      if (!IsMinuteText(*parsed.newSince)) {
        error = "--new-since takes a local time as \"YYYY-MM-DD HH:MM\", not: " + args[i];
        return std::nullopt;
      }
    } else if (arg == "--page" && hasValue) {
      const auto page = WholeNumberFrom1(args[++i], std::numeric_limits<int>::max());
      if (!page) {
        error = "--page takes a whole number from 1, not: " + args[i];
        return std::nullopt;
      }
      parsed.page = *page;
      pageGiven = true;
    } else if (arg == "--page-size" && hasValue) {
      parsed.pageSize = WholeNumberFrom1(args[++i], kMostPerPage);
      if (!parsed.pageSize) {
        error = "--page-size takes a whole number from 1 to " + std::to_string(kMostPerPage) +
                ", not: " + args[i];
        return std::nullopt;
      }
      pageGiven = true;
    } else if (arg == "--format" && hasValue) {
      // Any value other than jsonl leaves json false, and anything other than tsv is then refused.
      parsed.json = args[++i] == "jsonl";
      if (!parsed.json && args[i] != "tsv") {
        error = "--format is tsv or jsonl";
        return std::nullopt;
      }
    } else {
      error = "unknown or incomplete option: " + arg;
      return std::nullopt;
    }
  }
  // The query options together count as one source, so combining them with --engine or --folder
  // gives two sources and is refused.
  if (queryGiven) {
    parsed.source.kind = records::RecordSource::Kind::Query;
    ++sources;
  }
  if (sources != 1) {
    error =
        "give one source: --engine <id>, --folder <id> or --query FIELD=TEXT[,...] "
        "(with --from/--to and --new-only)";
    return std::nullopt;
  }
  // Either both dates or neither; a single one is refused.
  if (from.has_value() != to.has_value()) {
    error = "a load-date range needs both --from and --to";
    return std::nullopt;
  }
  if (from) {
    parsed.source.query.loadDates = records::LoadDateRange{*from, *to};
  }
  const bool engine = parsed.source.kind == records::RecordSource::Kind::Engine;
  // --new-since needs an engine source and neither --page nor --page-size.
  if (parsed.newSince && (!engine || pageGiven)) {
    error = "--new-since goes with --engine alone, not with a folder, a query or a page";
    return std::nullopt;
  }
  // An engine with no page option is listed whole; --engine 7 --page 2, for example, goes through
  // the paged result list instead.
  parsed.wholeEngine = engine && !pageGiven;
  return parsed;
}

}  // namespace qorvane::app
