/*
 * Implements the mail-merge and mail-block commands. mail-merge keeps its own options and passes
 * the rest to ParseRecordsArgs as the record source. It also keeps that rest as text, which names
 * the job. A real run takes the writer lock, builds a MergeJob and runs it over SMTP, sleeping
 * between mails with the system clock. It prints one line per record and a summary. --dry-run
 * prints the plan without the lock. mail-block lists the do-not-contact entries without the lock,
 * or adds or removes one entry under it.
 */
#include "app/MailMergeCommand.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/AppState.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "app/RecordsArgs.h"
#include "base/Clock.h"
#include "base/Strings.h"
#include "mail/DoNotContact.h"
#include "mail/MailMerge.h"
#include "mail/PasswordVault.h"
#include "mail/SmtpTransport.h"
#include "records/RecordFilter.h"

namespace qorvane::app {
namespace {

// Upper bound for --pause, in seconds (one hour).
constexpr int kLongestPause = 3600;

// When pause is empty, the pause of the stored merge limits is kept.
struct MergeArgs {
  records::RecordSource source;
  std::string sourceKey;  // the source options as given: a resumed run is found by them
  std::optional<int> pause;
  bool dryRun = false;
};

void Fail(const char* command, const std::string& text) {
  std::fprintf(stderr, "qorvane-cli %s: %s\n", command, text.c_str());
}

// Options that are not mail-merge's own are collected into sourceArgs and joined with spaces into
// sourceKey. For example, "--engine 5 --dry-run" gives sourceArgs {"mail-merge","--engine","5"}
// and sourceKey "--engine 5". A "--pause" with no value after it lands in sourceArgs too.
std::optional<MergeArgs> ParseMergeArgs(const std::vector<std::string>& args, std::string& error) {
  MergeArgs parsed;
  std::vector<std::string> sourceArgs{"mail-merge"};
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--dry-run") {
      parsed.dryRun = true;
    } else if (arg == "--pause" && i + 1 < args.size()) {
      const std::optional<std::int64_t> pause = text::ParseInteger(args[++i]);
      if (!pause || *pause < 0 || *pause > kLongestPause) {
        error = "--pause takes seconds from 0 to " + std::to_string(kLongestPause) +
                ", not: " + args[i];
        return std::nullopt;
      }
      parsed.pause = static_cast<int>(*pause);
    } else if (arg == "--page" || arg == "--page-size" || arg == "--format" ||
               arg == "--new-since") {
      error = "mail-merge takes no " + arg;
      return std::nullopt;
    } else {
      sourceArgs.push_back(arg);
      parsed.sourceKey += (parsed.sourceKey.empty() ? "" : " ") + arg;
    }
  }
  // ParseRecordsArgs sets error itself when it refuses.
  const std::optional<RecordsArgs> source = ParseRecordsArgs(sourceArgs, error);
  if (!source) {
    return std::nullopt;
  }
  parsed.source = source->source;
  return parsed;
}

// Sleeps until the system clock reads the time.
class SleepingWaiter : public mail::MergeWaiter {
 public:
  // It always returns true; the wait cannot be broken off here.
  bool WaitUntil(std::chrono::system_clock::time_point time) override {
    std::this_thread::sleep_until(time);
    return true;
  }
};

mail::MergeJob JobOf(const AppState& state, const MergeArgs& args) {
  mail::MergeJob job;
  job.source = args.sourceKey;
  // The record ids come from the company store, filtered by the parsed source.
  job.recordIds = records::RecordIdsOf(state.stores.Db(store::StoreId::Company), args.source);
  job.mailTemplate = mail::ReadMailTemplate(state.stores);
  job.kind = mail::ChosenAccountKind(state.stores);
  const mail::PasswordVault vault(state.appDir, mail::SecretServiceUse::IfRunning,
                                  [](const std::string& line) { Fail("mail-merge", line); });
  job.account = mail::AccountOfKind(job.kind, state.stores, state.config, vault);
  job.limits = mail::ReadMergeLimits(state.stores);
  // --pause replaces only the pause; the other stored limits stay.
  if (args.pause) {
    job.limits.pause = std::chrono::seconds(*args.pause);
  }
  return job;
}

int PrintPlan(const AppState& state, const MergeArgs& args) {
  int mails = 0;
  // Items with an empty skipReason are the ones that would be sent, and only those are counted.
  // The function returns kDone even when every record is skipped.
  for (const mail::MergePlanItem& item : mail::PlanMailMerge(state.stores, JobOf(state, args))) {
    if (item.skipReason.empty()) {
      ++mails;
      std::printf("%lld\t%s\t发送：%s\n", static_cast<long long>(item.recordId), item.email.c_str(),
                  item.subject.c_str());
    } else {
      std::printf("%lld\t%s\t跳过：%s\n", static_cast<long long>(item.recordId), item.email.c_str(),
                  item.skipReason.c_str());
    }
  }
  std::printf("将发送 %d 封邮件（未发送）\n", mails);
  return kDone;
}

int RunMerge(AppState& state, const MergeArgs& args) {
  const mail::MergeJob job = JobOf(state, args);
  mail::SmtpTransport transport(SystemClock::Instance());
  SleepingWaiter waiter;
  const mail::MergeReport report =
      mail::RunMailMerge(state.stores, transport, SystemClock::Instance(), waiter, job);
  // The outcome's integer value indexes this array and must stay from 0 to 2. The summary line
  // prints the three slots in the order sent, refused, skipped.
  int counts[3] = {0, 0, 0};
  for (const mail::MergeResult& result : report.results) {
    ++counts[static_cast<int>(result.outcome)];
    std::printf("%lld\t%s\t%s\n", static_cast<long long>(result.recordId), result.email.c_str(),
                mail::ResultText(result).c_str());
  }
  std::printf("已发送 %d，被拒绝 %d，已跳过 %d\n", counts[0], counts[1], counts[2]);
  // The per-record lines and the summary are printed even when the run stopped early; the stop
  // reason then goes to standard error with kFailed.
  if (!report.finished) {
    Fail("mail-merge", report.stopReason);
    return kFailed;
  }
  return kDone;
}

int RunMailBlock(const std::vector<std::string>& args) {
  // Listing only reads, so it takes no lock.
  if (args.size() == 1) {
    AppState state;
    if (!StartHeadless(state)) {
      return kFailed;
    }
    for (const std::string& entry : mail::DoNotContactEntries(state.stores)) {
      std::printf("%s\n", entry.c_str());
    }
    return kDone;
  }
  if (args.size() != 3 || (args[1] != "add" && args[1] != "remove")) {
    Fail("mail-block", "give add or remove and an address or domain, or nothing to list");
    return kWrongArguments;
  }
  // The entry is validated before the writer lock is taken.
  if (!mail::DoNotContactEntry(args[2])) {
    Fail("mail-block", "not an e-mail address or domain: " + args[2]);
    return kWrongArguments;
  }
  return RunAsWriter("mail-block", [&args](AppState& state) {
    if (args[1] == "add") {
      mail::AddToDoNotContact(state.stores, args[2], SystemClock::Instance());
      return kDone;
    }
    // Removing an entry that is not on the list ends in kFailed.
    if (!mail::RemoveFromDoNotContact(state.stores, args[2])) {
      Fail("mail-block", "not on the list: " + args[2]);
      return kFailed;
    }
    return kDone;
  });
}

}  // namespace

bool IsMailMergeCommand(const std::string& command) {
  return command == "mail-merge" || command == "mail-block";
}

int RunMailMergeCommand(const std::vector<std::string>& args) {
  if (args[0] == "mail-block") {
    return RunMailBlock(args);
  }
  std::string error;
  const std::optional<MergeArgs> parsed = ParseMergeArgs(args, error);
  if (!parsed) {
    Fail("mail-merge", error);
    return kWrongArguments;
  }
  // A real merge writes the stores, so it runs as a writer. The dry run below only reads and has
  // its own exception handling.
  if (!parsed->dryRun) {
    return RunAsWriter("mail-merge",
                       [&parsed](AppState& state) { return RunMerge(state, *parsed); });
  }
  AppState state;
  if (!StartHeadless(state)) {
    return kFailed;
  }
  try {
    return PrintPlan(state, *parsed);
  } catch (const std::exception& e) {
    Fail("mail-merge", e.what());
    return kFailed;
  }
}

}  // namespace qorvane::app
