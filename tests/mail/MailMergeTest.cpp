// The mail merge against a real SMTP server on loopback, with time passed by an injected
// clock: the pause and the hourly limit, the records that are skipped and why, and a run
// stopped or killed in the middle that resumes without mailing anyone twice.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "mail/DoNotContact.h"
#include "mail/MailMerge.h"
#include "mail/SmtpTransport.h"
#include "support/SmtpPeer.h"
#include "support/StoreFixture.h"

namespace qorvane::mail {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;
using test::SmtpPeer;

// A fixed starting instant, so SendTimes can report each sentat as whole seconds after it instead
// of as an absolute time.
const system_clock::time_point kStart = system_clock::time_point(seconds(1'800'000'000));

// Time moves only when a test or a ClockWaiter sets now, so hour-long waits for the limit pass
// without real time passing.
class SteppedClock : public Clock {
 public:
  system_clock::time_point Now() const override { return now; }
  system_clock::time_point now = kStart;
};

// Moves the clock on to each time asked for; says stop at the wait numbered stopAt (from 1).
class ClockWaiter : public MergeWaiter {
 public:
  // With the default stopAt of 0 the waiter never stops, because waits_ is already 1 at the first
  // comparison.
  explicit ClockWaiter(SteppedClock& clock, int stopAt = 0) : clock_(clock), stopAt_(stopAt) {}

  // Each call counts as one wait before anything else. With stopAt 3, the first two waits move the
  // clock and the third returns false without moving it. std::max keeps the clock from going back
  // when the asked-for time has already passed.
  bool WaitUntil(system_clock::time_point time) override {
    if (++waits_ == stopAt_) {
      return false;
    }
    clock_.now = std::max(clock_.now, time);
    return true;
  }

 private:
  SteppedClock& clock_;
  int stopAt_;
  int waits_ = 0;
};

// Thrown from inside Send. It is not a waiter stop, so RunMailMerge can only end by this exception
// leaving it.
struct Killed : std::runtime_error {
  Killed() : std::runtime_error("killed") {}
};

// The real transport, with the process dying right after the server took the given mail.
class DyingTransport : public MailTransport {
 public:
  // left_ counts the Send calls down. With dieAfterSends 2, the first mail returns normally. The
  // second reaches the server and then throws, so the server holds that mail but the merge never
  // receives its outcome.
  DyingTransport(MailTransport& real, int dieAfterSends) : real_(real), left_(dieAfterSends) {}
  SendOutcome Send(const MailAccount& account, const MailMessage& message) override {
    const SendOutcome outcome = real_.Send(account, message);
    if (--left_ == 0) {
      throw Killed();
    }
    return outcome;
  }
  // Connection tests pass straight through and do not count toward left_.
  SendOutcome TestConnection(const MailAccount& account) override {
    return real_.TestConnection(account);
  }

 private:
  MailTransport& real_;
  int left_;
};

// clock_ is declared before transport_, so transport_{clock_} is built from a clock that already
// exists. SMTP and the merge then read the same stepped time.
class MailMerge : public ::testing::Test {
 protected:
  const store::Stores& Stores() { return fixture_.Stores(); }

  // Every record gets contact 王珅 and engine 7. The returned cominfo id is what the tests put in
  // recordIds, and the template's LINKNAME and COMPANY_NAME are filled from the contact and the
  // name.
  std::int64_t AddRecord(const std::string& company, const std::string& email) {
    Stores().Exec(store::StoreId::Company,
                  "insert into cominfo (name, lxr, email, engineid) values (?, '王珅', ?, 7)",
                  {company, email});
    return Stores().Db(store::StoreId::Company).LastInsertId();
  }

  // The default limits are a 30 s pause and 60 sends per hour. The account points at the loopback
  // peer without encryption, and the sender is the login user.
  MergeJob Job(std::vector<std::int64_t> ids, MergeLimits limits = {seconds(30), 60}) {
    MergeJob job;
    job.source = "--folder 3";
    job.recordIds = std::move(ids);
    job.mailTemplate = {"COMPANY_NAME，您好", "LINKNAME：诚邀合作"};
    job.account.host = "127.0.0.1";
    job.account.port = peer_.Port();
    job.account.security = MailSecurity::None;
    job.account.user = SmtpPeer::kUser;
    job.account.password = SmtpPeer::kPassword;
    job.account.sender = SmtpPeer::kUser;
    job.limits = limits;
    return job;
  }

  // The stepped clock goes to RunMailMerge directly and to SMTP through transport_, so both see
  // the same now.
  MergeReport Run(const MergeJob& job, MergeWaiter& waiter) {
    return RunMailMerge(Stores(), transport_, clock_, waiter, job);
  }
  // Uses a waiter that never stops, so the run ends only when every record has a result or the run
  // stops for another reason.
  MergeReport Run(const MergeJob& job) {
    ClockWaiter waiter(clock_);
    return Run(job, waiter);
  }

  // How many mails each address received.
  std::map<std::string, int> MailsByAddress() const {
    std::map<std::string, int> counts;
    for (const test::ReceivedMail& mail : peer_.Mails()) {
      for (const std::string& to : mail.envelopeTo) {
        ++counts[to];
      }
    }
    return counts;
  }

  // Records that were never sent have a null sentat and are left out. The rest come back in time
  // order as offsets from kStart.
  std::vector<std::int64_t> SendTimes() {
    std::vector<std::int64_t> times;
    for (store::Query rows = Stores().OpenCompanyQuery(
             "select sentat from mailresult where sentat is not null order by sentat");
         !rows.Eof(); rows.Next()) {
      times.push_back(rows.Int(0) - system_clock::to_time_t(kStart));
    }
    return times;
  }

  test::StoreFixture fixture_;
  SmtpPeer peer_;
  SteppedClock clock_;
  SmtpTransport transport_{clock_};
};

TEST_F(MailMerge, MailsWaitForThePauseAndTheHourlyLimit) {
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 5; ++i) {
    ids.push_back(AddRecord("公司" + std::to_string(i), "buyer" + std::to_string(i) + "@c.test"));
  }
  // Pause 30, limit 3. The sends go at 0, 30 and 60. The fourth waits until the send at 0 is 3600
  // s old. At 3630 the send at 30 is exactly an hour old and no longer counts, so the fifth goes
  // then.
  const MergeReport report = Run(Job(ids, {seconds(30), 3}));

  EXPECT_TRUE(report.finished);
  // Three within the hour 30 s apart; the fourth when the first is an hour old.
  EXPECT_EQ(SendTimes(), (std::vector<std::int64_t>{0, 30, 60, 3600, 3630}));
  EXPECT_EQ(peer_.Mails().size(), 5U);
}

TEST_F(MailMerge, TheLimitCountsTheSendsOfEarlierRunsInTheLastHour) {
  const std::int64_t first = AddRecord("甲", "a@c.test");
  // Limit 1 and no pause. This first run mails at 0.
  Run(Job({first}, {seconds(0), 1}));
  clock_.now += seconds(600);
  const std::int64_t second = AddRecord("乙", "b@c.test");
  MergeJob other = Job({second}, {seconds(0), 1});
  other.source = "--engine 7";
  // The run comes 600 s later under another source. It still waits until 3600, because the send at
  // 0 lies inside its last hour.
  Run(other);
  EXPECT_EQ(SendTimes(), (std::vector<std::int64_t>{0, 3600}));
}

TEST_F(MailMerge, EachRecordGetsOneResultAndOnlyTheMailableAreMailed) {
  // One entry is a full address and one is an @domain. The domain entry must also cover the
  // subdomain sales.blocked.test used below.
  ASSERT_TRUE(AddToDoNotContact(Stores(), "stop@c.test", clock_));
  ASSERT_TRUE(AddToDoNotContact(Stores(), "@blocked.test", clock_));
  // The records, in order: a mixed-case address, an empty one, one without "@", an exact
  // do-not-contact address, one under a blocked domain, a case-only duplicate of the first, one
  // the peer refuses, and a plain one.
  const std::vector<std::int64_t> ids{
      AddRecord("喆堃珅贸易", "Buyer@C.test"),
      AddRecord("无邮箱", ""),
      AddRecord("坏地址", "no.at@all"),
      AddRecord("不联系", "stop@c.test"),
      AddRecord("不联系域", "x@sales.blocked.test"),
      AddRecord("重复", "buyer@c.test"),
      AddRecord("拒收", "refuse@c.test"),
      AddRecord("第二位", "second@c.test"),
  };
  const MergeReport report = Run(Job(ids));

  ASSERT_TRUE(report.finished);
  const std::vector<std::pair<MergeOutcome, std::string>> expected{
      {MergeOutcome::Sent, ""},
      {MergeOutcome::Skipped, kSkipNoAddress},
      {MergeOutcome::Skipped, kSkipNoAddress},
      {MergeOutcome::Skipped, kSkipDoNotContact},
      {MergeOutcome::Skipped, kSkipDoNotContact},
      {MergeOutcome::Skipped, kSkipAddressMailed},
      {MergeOutcome::Refused, ""},
      {MergeOutcome::Sent, ""},
  };
  ASSERT_EQ(report.results.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(report.results[i].recordId, ids[i]);
    EXPECT_EQ(report.results[i].outcome, expected[i].first);
    // A refusal's reason is the server's own text, so only its 550 code is checked, in a separate
    // step.
    if (expected[i].first != MergeOutcome::Refused) {
      EXPECT_EQ(report.results[i].reason, expected[i].second);
    }
  }
  EXPECT_NE(report.results[6].reason.find("550"), std::string::npos) << report.results[6].reason;

  EXPECT_EQ(MailsByAddress(),
            (std::map<std::string, int>{{"buyer@c.test", 1}, {"second@c.test", 1}}));
  EXPECT_EQ(peer_.Mails()[0].subject, "喆堃珅贸易，您好");
  // rfind from position 0 checks that the body starts with the filled-in line.
  EXPECT_EQ(peer_.Mails()[0].body.rfind("王珅：诚邀合作", 0), 0U);
  // Every result, including the skips, is stored for the run and can be read back by its run id.
  EXPECT_EQ(MergeResults(Stores(), report.run).size(), expected.size());
}

TEST_F(MailMerge, AStoppedRunResumesWithTheRecordsNotYetMailed) {
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(AddRecord("公司" + std::to_string(i), "r" + std::to_string(i) + "@c.test"));
  }
  // The test expects two results, one for each record before the third wait.
  ClockWaiter stopsAtTheThird(clock_, 3);
  const MergeReport stopped = Run(Job(ids), stopsAtTheThird);
  EXPECT_FALSE(stopped.finished);
  EXPECT_EQ(stopped.stopReason, kMergeStopped);
  EXPECT_EQ(stopped.results.size(), 2U);

  // The same source and ids resume the stopped run under its run id. They mail only r2 and r3, and
  // the report lists all four records.
  const MergeReport resumed = Run(Job(ids));
  EXPECT_TRUE(resumed.finished);
  EXPECT_EQ(resumed.run, stopped.run);
  EXPECT_EQ(resumed.results.size(), 4U);
  EXPECT_EQ(MailsByAddress().size(), 4U);
  for (const auto& [address, count] : MailsByAddress()) {
    EXPECT_EQ(count, 1) << address;
  }
  // A finished run is not resumed: the same listing again is a new run.
  EXPECT_NE(Run(Job(ids)).run, resumed.run);
}

TEST_F(MailMerge, AKillDuringASendNeverLetsTheResumeMailThatRecordAgain) {
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(AddRecord("公司" + std::to_string(i), "k" + std::to_string(i) + "@c.test"));
  }
  // The second send (k1) reaches the peer, then throws before its outcome is known.
  DyingTransport dying(transport_, 2);
  ClockWaiter waiter(clock_);
  // RunMailMerge is called directly because the Run helpers always use transport_.
  EXPECT_THROW(RunMailMerge(Stores(), dying, clock_, waiter, Job(ids)), Killed);

  // The resume must not guess about k1. The test expects k1 skipped as interrupted, and k1 mailed
  // only once, by the killed run.
  const MergeReport resumed = Run(Job(ids));
  ASSERT_TRUE(resumed.finished);
  ASSERT_EQ(resumed.results.size(), 4U);
  EXPECT_EQ(resumed.results[1].outcome, MergeOutcome::Skipped);
  EXPECT_EQ(resumed.results[1].reason, kSkipInterrupted);
  EXPECT_EQ(MailsByAddress(),
            (std::map<std::string, int>{
                {"k0@c.test", 1}, {"k1@c.test", 1}, {"k2@c.test", 1}, {"k3@c.test", 1}}));
}

TEST_F(MailMerge, AnAccountThatCannotLogInStopsTheRunBeforeAnyRecord) {
  const std::int64_t id = AddRecord("公司", "a@c.test");
  MergeJob job = Job({id});
  job.account.password = "wrong";
  // A login failure shows up as an unfinished run with a stop reason, no results and no mail.
  const MergeReport report = Run(job);
  EXPECT_FALSE(report.finished);
  EXPECT_FALSE(report.stopReason.empty());
  EXPECT_TRUE(report.results.empty());
  EXPECT_TRUE(peer_.Mails().empty());

  // Set right, the same listing resumes and mails the record.
  EXPECT_EQ(Run(Job({id})).results.size(), 1U);
  EXPECT_EQ(peer_.Mails().size(), 1U);
}

TEST_F(MailMerge, ADryRunPlansWithoutSendingOrWriting) {
  ASSERT_TRUE(AddToDoNotContact(Stores(), "blocked.test", clock_));
  const std::vector<std::int64_t> ids{AddRecord("甲公司", "a@c.test"),
                                      AddRecord("乙公司", "b@blocked.test"),
                                      AddRecord("丙公司", "A@c.test")};
  // The plan takes no transport, clock or waiter. It only reads the store and the job.
  const std::vector<MergePlanItem> plan = PlanMailMerge(Stores(), Job(ids));
  ASSERT_EQ(plan.size(), 3U);
  EXPECT_EQ(plan[0].skipReason, "");
  EXPECT_EQ(plan[0].subject, "甲公司，您好");
  EXPECT_EQ(plan[1].skipReason, kSkipDoNotContact);
  EXPECT_EQ(plan[2].skipReason, kSkipAddressMailed);
  // The plan writes no mailresult rows.
  EXPECT_EQ(Stores().OpenCompanyQuery("select count(*) from mailresult").Int(0), 0);
  EXPECT_TRUE(peer_.Mails().empty());
}

TEST(DoNotContact, EntriesAreAddressesOrDomainsInLowerCase) {
  // Entries are trimmed and lower-cased, and "@domain" is kept as the bare domain. Text is
  // rejected when it has no dot, two "@", a dotless domain, a space, a leading dot, or nothing at
  // all.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {" Sales@Example.COM ", "sales@example.com"},
      {"@Example.com", "example.com"},
      {"sub.example.com", "sub.example.com"},
      {"example", std::nullopt},
      {"a@b@c.com", std::nullopt},
      {"a.b@c", std::nullopt},
      {"a b@c.com", std::nullopt},
      {".com", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, entry] : cases) {
    EXPECT_EQ(DoNotContactEntry(text), entry) << text;
  }
}

TEST(DoNotContact, ADomainCoversItsSubdomainsButNotLookalikes) {
  test::StoreFixture fixture;
  const store::Stores& stores = fixture.Stores();
  ASSERT_TRUE(AddToDoNotContact(stores, "example.com", SystemClock::Instance()));
  ASSERT_TRUE(AddToDoNotContact(stores, "one@other.com", SystemClock::Instance()));
  // Adding the same address in another case is expected to return true but add no second entry, as
  // the entry list below shows.
  ASSERT_TRUE(AddToDoNotContact(stores, "ONE@other.com", SystemClock::Instance()));
  EXPECT_FALSE(AddToDoNotContact(stores, "nonsense", SystemClock::Instance()));
  EXPECT_EQ(DoNotContactEntries(stores),
            (std::vector<std::string>{"example.com", "one@other.com"}));

  EXPECT_TRUE(IsDoNotContact(stores, "x@example.com"));
  // The domain matches case-insensitively and covers mail.example.com. notexample.com must not
  // match, even though it ends in the same letters.
  EXPECT_TRUE(IsDoNotContact(stores, "x@mail.EXAMPLE.com"));
  EXPECT_FALSE(IsDoNotContact(stores, "x@notexample.com"));
  EXPECT_TRUE(IsDoNotContact(stores, "One@Other.com"));
  EXPECT_FALSE(IsDoNotContact(stores, "two@other.com"));

  // Removal takes the @domain form of the entry. A second removal returns false because the entry
  // is already gone.
  EXPECT_TRUE(RemoveFromDoNotContact(stores, "@example.com"));
  EXPECT_FALSE(RemoveFromDoNotContact(stores, "example.com"));
  EXPECT_FALSE(IsDoNotContact(stores, "x@example.com"));
}

}  // namespace
}  // namespace qorvane::mail
