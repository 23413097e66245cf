/*
 * Sends one mail per record of a job, and can resume where it stopped. RunMailMerge reopens the
 * source's unfinished mailrun row or starts a new one. RunState loads what that run already did,
 * together with the last hour's sends over every run. For each record not yet done, the merge
 * either writes a skip or waits for the pause and the hourly limit, then sends. A send is written
 * as 'sending' before the transport is called and updated after it, so an interrupted send is
 * turned to 'skipped' on the next start. PlanMailMerge applies the same skip rules without sending
 * anything.
 */
#include "mail/MailMerge.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <utility>

#include "base/Strings.h"
#include "mail/DoNotContact.h"
#include "mail/MailAddress.h"
#include "mail/MailSending.h"
#include "mail/MailTexts.h"
#include "mail/RecordContact.h"
#include "store/SettingKeys.h"
#include "store/Settings.h"

namespace qorvane::mail {
namespace {

using std::chrono::system_clock;
using Seconds = std::chrono::seconds;

constexpr const store::SettingKey& kPause = store::KnownSetting("MailMergePause");
constexpr const store::SettingKey& kHourLimit = store::KnownSetting("MailMergeHourLimit");
constexpr Seconds kHour{3600};

int ReadLimited(const store::Stores& stores, const store::SettingKey& key) {
  // The key's own range bounds the value, so only keys that carry a range can be read this way. An
  // unset or non-numeric setting falls back to the key's fallback.
  const int fallback = store::IntOr(key.fallback.value_or("0"), 0);
  return std::clamp(store::IntOr(store::ReadSetting(stores, key.name, ""), fallback),
                    key.range->min, key.range->max);
}

// Times are stored as whole seconds since the epoch; fractions of a second are dropped.
std::int64_t SecondsOf(system_clock::time_point time) {
  return std::chrono::duration_cast<Seconds>(time.time_since_epoch()).count();
}

system_clock::time_point TimeOf(std::int64_t seconds) {
  return system_clock::time_point(Seconds(seconds));
}

const char* OutcomeName(MergeOutcome outcome) {
  switch (outcome) {
    case MergeOutcome::Sent:
      return "sent";
    case MergeOutcome::Refused:
      return "refused";
    case MergeOutcome::Skipped:
      return "skipped";
  }
  // Reached only by a value outside the three enumerators.
  return "skipped";
}

MergeOutcome OutcomeOf(const std::string& name) {
  if (name == "sent") {
    return MergeOutcome::Sent;
  }
  // Any other stored name, 'sending' included, reads as Skipped.
  return name == "refused" ? MergeOutcome::Refused : MergeOutcome::Skipped;
}

// The run of the source that did not finish, or a new one.
std::int64_t OpenRun(const store::Stores& stores, const Clock& clock, const std::string& source) {
  // The newest unfinished run of the source is resumed. A finished run is never reopened, so
  // running the same source again starts a new run.
  const store::Query open = stores.OpenCompanyQuery(
      "select id from mailrun where source=? and finished is null order by id desc limit 1",
      {source});
  if (!open.Eof()) {
    return open.Int(0);
  }
  stores.Exec(store::StoreId::Company, "insert into mailrun (source, started) values (?, ?)",
              {source, LocalTimeText(clock)});
  return stores.Db(store::StoreId::Company).LastInsertId();
}

// What the run has done so far, and the sends of the last hour over every run: the limit
// and the pause are the account's, not one run's.
class RunState {
 public:
  RunState(const store::Stores& stores, std::int64_t run, const MergeLimits& limits,
           system_clock::time_point now)
      : stores_(stores), run_(run), limits_(limits) {
    // A send under way when the process died may have reached the server: never again.
    stores_.Exec(store::StoreId::Company,
                 "update mailresult set outcome='skipped', reason=? where run=? and "
                 "outcome='sending'",
                 {std::string(kSkipInterrupted), run_});
    // Every row of the run marks its record done, whether it was sent, refused or skipped, so a
    // resumed run never tries those records again. Rows with a sentat also mark their address as
    // mailed, including sends turned to 'skipped' just above.
    for (store::Query rows = stores_.OpenCompanyQuery(
             "select recordid, email, sentat from mailresult where run=?", {run_});
         !rows.Eof(); rows.Next()) {
      done_.insert(rows.Int(0));
      if (!rows.IsNull(2)) {
        mailed_.insert(rows.Text(1));
      }
    }
    // Sends of every run within the past hour are loaded oldest first, the order NextSendTime
    // relies on.
    for (store::Query rows = stores_.OpenCompanyQuery(
             "select sentat from mailresult where sentat >= ? order by sentat",
             {SecondsOf(now - kHour)});
         !rows.Eof(); rows.Next()) {
      sends_.push_back(TimeOf(rows.Int(0)));
    }
  }

  bool IsDone(std::int64_t recordId) const { return done_.contains(recordId); }
  const std::set<std::string>& Mailed() const { return mailed_; }

  // When the next mail may go: the pause after the last one, and no more than the limit in
  // any hour.
  system_clock::time_point NextSendTime(system_clock::time_point now) {
    // Sends that are an hour old or more no longer count against the limit.
    while (!sends_.empty() && sends_.front() + kHour <= now) {
      sends_.pop_front();
    }
    system_clock::time_point next = now;
    if (!sends_.empty()) {
      // The pause runs from the most recent send.
      next = std::max(next, sends_.back() + limits_.pause);
    }
    // With the limit reached, the next mail waits until the oldest of the last perHour sends
    // leaves the hour. With perHour 3 and sends at 0:10, 0:20 and 0:50, the next mail may go at
    // 1:10.
    if (std::cmp_greater_equal(sends_.size(), limits_.perHour)) {
      next = std::max(next, sends_[sends_.size() - limits_.perHour] + kHour);
    }
    return next;
  }

  void Skip(std::int64_t recordId, const std::string& email, const std::string& why) {
    stores_.Exec(store::StoreId::Company,
                 "insert into mailresult (run, recordid, email, outcome, reason) values "
                 "(?, ?, ?, 'skipped', ?)",
                 {run_, recordId, email, why});
    // Marking the record done skips any repeat of its id later in the same job.
    done_.insert(recordId);
  }

  // Written, and committed, before the send begins.
  void BeginSend(std::int64_t recordId, const std::string& email, system_clock::time_point now) {
    // The sentat written here counts toward the hourly limit even if the server later refuses the
    // mail. The 'sending' outcome is what the constructor looks for after an interruption.
    stores_.Exec(store::StoreId::Company,
                 "insert into mailresult (run, recordid, email, outcome, sentat) values "
                 "(?, ?, ?, 'sending', ?)",
                 {run_, recordId, email, SecondsOf(now)});
    // The address is marked mailed at once, so a later record with the same address in this run is
    // skipped.
    sends_.push_back(now);
    mailed_.insert(email);
    done_.insert(recordId);
  }

  void FinishSend(std::int64_t recordId, MergeOutcome outcome, const std::string& reason) {
    stores_.Exec(store::StoreId::Company,
                 "update mailresult set outcome=?, reason=? where run=? and recordid=?",
                 {std::string(OutcomeName(outcome)), reason, run_, recordId});
  }

  // For a send that never reached a server: nothing went, the record stays to do.
  void ForgetSend(std::int64_t recordId, const std::string& email) {
    // Undoes exactly what BeginSend did. pop_back assumes that BeginSend's time is still the last
    // one in sends_.
    stores_.Exec(store::StoreId::Company, "delete from mailresult where run=? and recordid=?",
                 {run_, recordId});
    sends_.pop_back();
    mailed_.erase(email);
    done_.erase(recordId);
  }

 private:
  const store::Stores& stores_;
  std::int64_t run_;
  MergeLimits limits_;
  std::set<std::int64_t> done_;
  std::set<std::string> mailed_;
  std::deque<system_clock::time_point> sends_;
};

// Why the record gets no mail; nullopt when it gets one.
std::optional<std::string> SkipReason(const store::Stores& stores,
                                      const std::set<std::string>& mailed,
                                      const std::optional<RecordContact>& contact,
                                      const std::string& email) {
  // The checks run in this order, so a record that is gone is reported as gone before its address
  // is looked at, and a blocked address is reported before it counts as a duplicate.
  if (!contact) {
    return kSkipRecordGone;
  }
  // The address must pass both the loose shape check and the plain-character check.
  if (!IsMailAddress(email) || !IsPlainAddress(email)) {
    return kSkipNoAddress;
  }
  if (IsDoNotContact(stores, email)) {
    return kSkipDoNotContact;
  }
  if (mailed.contains(email)) {
    return kSkipAddressMailed;
  }
  return std::nullopt;
}

MailMessage MessageFor(const MergeJob& job, const RecordContact& contact,
                       const std::string& email) {
  // The template is filled separately for each contact.
  const MailTemplate filled = TemplateFor(job.mailTemplate, contact);
  MailMessage message;
  message.senderAddress = job.account.sender;
  message.recipients = email;
  // Each message goes to exactly one recipient.
  message.recipientName = contact.contactPerson;
  message.subject = filled.subject;
  message.body = filled.body;
  return message;
}

// Why no mail of the job can go; nullopt when the account is worth trying.
std::optional<std::string> AccountProblem(MailTransport& transport, const MergeJob& job) {
  if (!HasServer(job.account)) {
    // Without a host, the reason depends on which kind of account the job uses.
    return job.kind == AccountKind::System ? kNoSystemMailbox : kNoOwnServer;
  }
  if (!IsMailAddress(job.account.sender)) {
    // The sender's shape is checked before any connection is made.
    return std::string(kBadSender) + "：" + job.account.sender;
  }
  // A test login before the first record means a bad account stops the run before any record gets
  // a result.
  const SendOutcome login = transport.TestConnection(job.account);
  if (login.result == SendResult::Sent) {
    return std::nullopt;
  }
  // Only a failure to connect is wrapped in the connect-failure text; other failures pass their
  // reason through as it is.
  return login.result == SendResult::NotConnected ? ConnectFailedText(login.reason) : login.reason;
}

}  // namespace

MergeLimits ReadMergeLimits(const store::Stores& stores) {
  // The pause is read in seconds, and the second value is the hourly limit.
  return {Seconds(ReadLimited(stores, kPause)), ReadLimited(stores, kHourLimit)};
}

std::string ResultText(const MergeResult& result) {
  switch (result.outcome) {
    case MergeOutcome::Sent:
      return "已发送";
    case MergeOutcome::Refused:
      return "被拒绝：" + result.reason;
    case MergeOutcome::Skipped:
      break;
  }
  // Skipped results, and any value outside the three enumerators, end up here.
  return "已跳过：" + result.reason;
}

MergeReport RunMailMerge(const store::Stores& stores, MailTransport& transport, const Clock& clock,
                         MergeWaiter& waiter, const MergeJob& job) {
  MergeReport report;
  // The run is opened before the account check, so even a job whose account fails leaves an
  // unfinished run that the next attempt resumes.
  report.run = OpenRun(stores, clock, job.source);
  RunState state(stores, report.run, job.limits, clock.Now());
  // The results are read back from the store, so the report also lists what earlier attempts of
  // the same run did.
  const auto stop = [&](std::string why) {
    report.stopReason = std::move(why);
    report.results = MergeResults(stores, report.run);
    return report;
  };
  if (const std::optional<std::string> problem = AccountProblem(transport, job)) {
    return stop(*problem);
  }
  for (const std::int64_t recordId : job.recordIds) {
    // Records done in an earlier attempt, or already handled in this one, are passed over.
    if (state.IsDone(recordId)) {
      continue;
    }
    const std::optional<RecordContact> contact = ReadRecordContact(stores, recordId);
    // Lower-casing makes the duplicate and do-not-contact checks ignore case. A record that is
    // gone gets an empty address.
    const std::string email = contact ? text::ToLowerAscii(contact->email) : std::string();
    if (const std::optional<std::string> why = SkipReason(stores, state.Mailed(), contact, email)) {
      state.Skip(recordId, email, *why);
      waiter.ResultTaken({recordId, email, MergeOutcome::Skipped, *why});
      continue;
    }
    // A false return means the merge was told to stop. The run stays unfinished, so the next call
    // picks up from here.
    if (!waiter.WaitUntil(state.NextSendTime(clock.Now()))) {
      return stop(kMergeStopped);
    }
    // The time is read again after the wait, so sentat records when the send actually began.
    state.BeginSend(recordId, email, clock.Now());
    const SendOutcome outcome =
        SendOneMail(transport, job.kind, job.account, MessageFor(job, *contact, email));
    // Sent and Refused are final. NotConnected and NotSent undo the send and stop the whole run,
    // which leaves the record to be tried next time.
    switch (outcome.result) {
      case SendResult::Sent:
        state.FinishSend(recordId, MergeOutcome::Sent, "");
        waiter.ResultTaken({recordId, email, MergeOutcome::Sent, ""});
        break;
      case SendResult::Refused:
        state.FinishSend(recordId, MergeOutcome::Refused, outcome.reason);
        waiter.ResultTaken({recordId, email, MergeOutcome::Refused, outcome.reason});
        break;
      case SendResult::NotConnected:
      case SendResult::NotSent:
        state.ForgetSend(recordId, email);
        return stop(outcome.result == SendResult::NotConnected ? ConnectFailedText(outcome.reason)
                                                               : outcome.reason);
    }
  }
  // The run is marked finished only after every record has been handled.
  stores.Exec(store::StoreId::Company, "update mailrun set finished=? where id=?",
              {LocalTimeText(clock), report.run});
  report.finished = true;
  report.results = MergeResults(stores, report.run);
  return report;
}

std::vector<MergePlanItem> PlanMailMerge(const store::Stores& stores, const MergeJob& job) {
  std::vector<MergePlanItem> plan;
  // The duplicate set starts empty and the results of an unfinished run are not consulted, so the
  // plan can list records that a resumed run would pass over as done.
  std::set<std::string> mailed;
  for (const std::int64_t recordId : job.recordIds) {
    const std::optional<RecordContact> contact = ReadRecordContact(stores, recordId);
    // The subject and skip reason start empty; exactly one of them is filled in below.
    MergePlanItem item{recordId, contact ? text::ToLowerAscii(contact->email) : "", "", ""};
    if (const std::optional<std::string> why = SkipReason(stores, mailed, contact, item.email)) {
      item.skipReason = *why;
    } else {
      item.subject = MessageFor(job, *contact, item.email).subject;
      // Later records with the same address are planned as duplicates, just as in a real run.
      mailed.insert(item.email);
    }
    plan.push_back(std::move(item));
  }
  return plan;
}

std::vector<MergeResult> MergeResults(const store::Stores& stores, std::int64_t run) {
  std::vector<MergeResult> results;
  // Rows come back in insertion order; a row that BeginSend wrote and FinishSend updated keeps its
  // place.
  for (store::Query rows = stores.OpenCompanyQuery(
           "select recordid, email, outcome, reason from mailresult where run=? order by rowid",
           {run});
       !rows.Eof(); rows.Next()) {
    results.push_back({rows.Int(0), rows.Text(1), OutcomeOf(rows.Text(2)), rows.Text(3)});
  }
  return results;
}

}  // namespace qorvane::mail
