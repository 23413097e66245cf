/*
 * Turns the arguments of the export and contacts commands into checked requests without touching
 * any store. ParseExportArgs takes the table file from args[1] and derives its format from the
 * file ending. It then walks the options, passing the shared engine options to TakeEngineOption
 * and handling the rest itself. Afterwards ApplyEngineOptions folds the engine options into the
 * selection, and every chosen source bumps one counter that must end at exactly one.
 * ParseContactsArgs reads the list name and file itself and hands the rest to ParseRecordsArgs,
 * keeping only its record source.
 */
#include "app/ExportArgs.h"

#include "app/EngineOptions.h"
#include "app/RecordsArgs.h"
#include "base/Strings.h"
#include "records/export/ExportTexts.h"

namespace qorvane::app {
namespace {

constexpr const char* kExportSources =
    "give one of --engine <id>, --engines <id,id,...>, --category <id>, --keyword-engines, "
    "--all or --query FIELD=TEXT[,...]";

// Splits on commas and refuses the whole list when any part is not an integer or is negative. For
// example, "3,7" gives {3, 7}.
std::optional<std::vector<std::int64_t>> ParseIdList(const std::string& text) {
  std::vector<std::int64_t> ids;
  for (const std::string& part : text::Split(text, ",")) {
    const std::optional<std::int64_t> id = text::ParseInteger(part);
    if (!id || *id < 0) {
      return std::nullopt;
    }
    ids.push_back(*id);
  }
  return ids;
}

// The file named first after the command; empty when an option comes first.
std::string_view FirstFile(const std::vector<std::string>& args) {
  // For "export out.xlsx --all" this is "out.xlsx". For "export --all" it is empty, which then
  // fails the format check in ParseExportArgs.
  return args.size() > 1 && !args[1].starts_with("--") ? std::string_view(args[1])
                                                       : std::string_view();
}

// The engine choice of the engine options, or an error text.
std::string ApplyEngineOptions(const EngineOptions& options, records::ExportSelection& selection,
                               int& sources) {
  // Only --category reads the kind, so a kind without a category is refused.
  if (options.kindGiven && !options.categoryId) {
    return "--kind goes with --category";
  }
  if (options.engineId) {
    selection.engines = records::ExportEngines::Chosen;
    selection.engineIds = {*options.engineId};
    ++sources;
  }
  if (options.categoryId) {
    if (*options.categoryId < 1) {
      return "--category needs a category id from 1";
    }
    selection.engines = records::ExportEngines::Category;
    (options.industry ? selection.category.industryId : selection.category.regionId) =
        *options.categoryId;
    ++sources;
  }
  if (options.keywordEngines) {
    selection.engines = records::ExportEngines::Category;
    // --keyword-engines is carried as a Category selection with both category ids set to -1.
    selection.category = {-1, -1};
    ++sources;
  }
  return {};
}

}  // namespace

bool IsRecordExport(const std::vector<std::string>& args) {
  const std::string_view file = FirstFile(args);
  // Compares the last four characters case-insensitively, so "engines.CPT" counts as an engine
  // file and "out.cpt.xlsx" does not.
  const bool engineFile =
      file.size() >= 4 && text::EqualsIgnoreCase(file.substr(file.size() - 4), ".cpt");
  return !file.empty() && !engineFile;
}

std::optional<ExportArgs> ParseExportArgs(const std::vector<std::string>& args,
                                          std::string& error) {
  ExportArgs parsed;
  parsed.file = FirstFile(args);
  const std::optional<records::ExportFormat> format = records::FormatOfFile(parsed.file);
  if (!format) {
    error = "the file must end in .xls, .xlsx, .csv, .db or .txt (any letter case), not: " +
            parsed.file;
    return std::nullopt;
  }
  parsed.format = *format;
  parsed.fields = records::kAllFields;
  EngineOptions engineOptions;
  int sources = 0;
  bool newOnly = false;
  bool today = false;
  // Options start at args[2] because args[1] is the file. When args[1] is an option, the format
  // check above has already refused.
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // TakeEngineOption returns true with error set for a bad value, so error must be checked here.
    // It also moves i past the option's value itself.
    if (TakeEngineOption(args, i, engineOptions, error)) {
      if (!error.empty()) {
        return std::nullopt;
      }
    } else if (arg == "--engines" && hasValue) {
      const auto ids = ParseIdList(args[++i]);
      if (!ids) {
        error = "--engines takes engine ids joined by \",\", not: " + args[i];
        return std::nullopt;
      }
      parsed.selection.engines = records::ExportEngines::Chosen;
      parsed.selection.engineIds = *ids;
      ++sources;
    } else if (arg == "--all") {
      parsed.selection.engines = records::ExportEngines::All;
      ++sources;
    } else if (arg == "--query" && hasValue) {
      if (!AddFieldConditions(args[++i], parsed.selection.query, error)) {
        return std::nullopt;
      }
      parsed.selection.engines = records::ExportEngines::Query;
      ++sources;
    } else if (arg == "--fields" && hasValue) {
      parsed.fields = args[++i];
    } else if (arg == "--new-only") {
      newOnly = true;
    } else if (arg == "--today") {
      today = true;
    } else {
      error = "unknown or incomplete option: " + arg;
      return std::nullopt;
    }
  }
  // Each of --engine, --category, --keyword-engines, --engines, --all and --query adds one to
  // sources. Giving two, say --all with --engine, ends at 2 and is refused. This is what keeps a
  // later source from overriding an earlier one in selection.engines unnoticed.
  error = ApplyEngineOptions(engineOptions, parsed.selection, sources);
  if (error.empty() && sources != 1) {
    error = kExportSources;
  }
  if (error.empty() && newOnly && today) {
    error = "--new-only and --today exclude each other";
  }
  if (!error.empty()) {
    return std::nullopt;
  }
  // With neither flag, every record of the selection is taken.
  parsed.selection.time = newOnly ? records::ExportTime::NeverExported
                          : today ? records::ExportTime::LoadedToday
                                  : records::ExportTime::All;
  return parsed;
}

std::optional<ContactsArgs> ParseContactsArgs(const std::vector<std::string>& args,
                                              std::string& error) {
  static constexpr std::pair<const char*, records::ContactList> kLists[] = {
      {"email", records::ContactList::Email},
      {"tel", records::ContactList::Tel},
      {"fax", records::ContactList::Fax},
      {"mobile", records::ContactList::Mobile},
      {"custom", records::ContactList::Custom}};
  ContactsArgs parsed;
  bool listGiven = false;
  // Matches args[1] against the list names; any other word leaves listGiven false.
  for (const auto& [name, list] : kLists) {
    if (args.size() > 1 && args[1] == name) {
      parsed.list = list;
      listGiven = true;
    }
  }
  if (!listGiven || args.size() < 3 || args[2].starts_with("--")) {
    error = "give the list (email, tel, fax, mobile or custom) and then the file";
    return std::nullopt;
  }
  parsed.file = args[2];
  // The source options are those of qorvane-cli records, without its paging and output.
  std::vector<std::string> sourceArgs{"contacts"};
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // These records options are refused by name rather than forwarded, since only the source is
    // kept.
    if (arg == "--page" || arg == "--page-size" || arg == "--format" || arg == "--new-since") {
      error = "contacts takes no " + arg;
      return std::nullopt;
    }
    sourceArgs.push_back(arg);
  }
  const std::optional<RecordsArgs> source = ParseRecordsArgs(sourceArgs, error);
  if (!source) {
    return std::nullopt;
  }
  parsed.source = source->source;
  return parsed;
}

}  // namespace qorvane::app
