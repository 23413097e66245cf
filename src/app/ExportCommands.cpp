/*
 * Runs the record export and contacts commands. Each parses its arguments first and refuses with
 * status 2 before any store is opened. It then starts the headless state and runs its step under
 * Guarded, which maps thrown exceptions to exit statuses. Export starts as a writer holding the
 * AppDir lock; contacts starts without the lock.
 */
#include "app/ExportCommands.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "app/AppState.h"
#include "app/ExitCodes.h"
#include "app/ExportArgs.h"
#include "app/HeadlessStartup.h"
#include "base/Clock.h"
#include "records/DayText.h"
#include "records/export/ExportFields.h"
#include "records/export/ExportTexts.h"

namespace qorvane::app {
namespace {

std::string Today() {
  // Floors the local time to whole days and reinterprets that count as sys_days, so the day text
  // names the local calendar day.
  const auto local = std::chrono::floor<std::chrono::days>(SystemClock::Instance().LocalNow());
  return records::DayText(std::chrono::sys_days{local.time_since_epoch()});
}

int Export(const AppState& state, ExportArgs& args) {
  std::vector<records::ExportColumn> columns;
  try {
    // The field list is resolved against the company store first, so a bad --fields fails with
    // status 2 before anything is counted or written.
    columns = records::ExportColumnsOf(state.stores.Db(store::StoreId::Company), args.fields);
  } catch (const records::ExportError& e) {
    std::fprintf(stderr, "qorvane-cli export: %s\n", e.what());
    return kWrongArguments;
  }
  // today is filled in here, not at parse time, so --today means the day the export runs.
  args.selection.today = Today();
  const std::int64_t count = records::CountSelection(state.stores, args.selection);
  // An empty selection is refused before a writer is made, so no empty file is created.
  if (count == 0) {
    std::fprintf(stderr,
                 "qorvane-cli export: the selection holds no records; nothing was written\n");
    return kFailed;
  }
  if (args.format == records::ExportFormat::Xls && count > records::kRecordsPerXlsFile) {
    // Rounds up. With L records per file, 2L + 1 records need (2L + 1 + L - 1) / L = 3 files.
    const std::int64_t parts =
        (count + records::kRecordsPerXlsFile - 1) / records::kRecordsPerXlsFile;
    std::printf("%lld records: more than %lld, so they go into %lld numbered files\n",
                static_cast<long long>(count), static_cast<long long>(records::kRecordsPerXlsFile),
                static_cast<long long>(parts));
  }
  const std::unique_ptr<records::TableFileWriter> writer =
      records::MakeTableFileWriter(args.format, args.file);
  const records::ExportOutcome outcome =
      records::WriteSelection(state.stores, args.selection, columns, *writer, nullptr);
  // Prints each file name the outcome reports, then the record total.
  for (const std::string& file : outcome.files) {
    std::printf("%s\n", file.c_str());
  }
  std::printf("%s: %lld record(s)\n", records::kExportDone,
              static_cast<long long>(outcome.recordCount));
  return kDone;
}

int WriteContacts(const AppState& state, const ContactsArgs& args) {
  const records::ContactListOutcome outcome =
      records::WriteContactList(state.stores.Db(store::StoreId::Company), args.source, args.list,
                                state.settings.exportFormat, args.file);
  if (!outcome.Written()) {
    std::fprintf(stderr, "qorvane-cli contacts: %s; no file was written\n", outcome.reason.c_str());
    return kFailed;
  }
  std::printf("%s\n%lld line(s)\n", args.file.c_str(), static_cast<long long>(outcome.lines));
  return kDone;
}

// Runs the step, turning what it throws into a message and an exit status.
template <typename Step>
int Guarded(const char* command, Step step) {
  // std::invalid_argument counts as a wrong argument and gives 2. Any other std::exception gives
  // 1, and anything else propagates.
  try {
    return step();
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", command, e.what());
    return kWrongArguments;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", command, e.what());
    return kFailed;
  }
}

}  // namespace

bool IsRecordExportCommand(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == "export" && IsRecordExport(args);
}

bool IsContactsCommand(const std::string& command) {
  return command == "contacts";
}

int RunRecordExportCommand(const std::vector<std::string>& args) {
  std::string error;
  std::optional<ExportArgs> parsed = ParseExportArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli export: %s\n", error.c_str());
    return kWrongArguments;
  }
  // The export stamps the records it wrote, so it writes the stores.
  AppState state;
  // The lock lives until this function returns, so it is held while Export runs.
  AppDirLock lock;
  if (!StartHeadlessWriter(state, "export", lock)) {
    return kFailed;
  }
  return Guarded("export", [&] { return Export(state, *parsed); });
}

int RunContactsCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<ContactsArgs> parsed = ParseContactsArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli contacts: %s\n", error.c_str());
    return kWrongArguments;
  }
  AppState state;
  // Contacts starts without the AppDir lock that export takes.
  if (!StartHeadless(state)) {
    return kFailed;
  }
  return Guarded("contacts", [&] { return WriteContacts(state, *parsed); });
}

}  // namespace qorvane::app
