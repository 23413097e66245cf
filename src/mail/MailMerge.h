#pragma once

// The mail merge: the template filled for each record of a listing and sent one mail a
// record, with a pause between mails and a limit per hour. Every record gets one result row
// of table mailresult in its run (sent, refused with the server's reason, or skipped with
// why). The row is written before the send and finished after it, so a run that is stopped,
// or killed at any point, resumes later without mailing anyone twice: a send that was under
// way when the process died is never repeated.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "mail/MailAccount.h"
#include "mail/MailTemplate.h"
#include "mail/MailTransport.h"
#include "store/Stores.h"

namespace qorvane::mail {

inline constexpr const char* kSkipNoAddress = "没有有效的邮件地址";
inline constexpr const char* kSkipDoNotContact = "在不联系名单中";
inline constexpr const char* kSkipAddressMailed = "本次群发已给该地址发过邮件";
inline constexpr const char* kSkipRecordGone = "记录已不存在";
inline constexpr const char* kSkipInterrupted = "上次发送时中断，可能已发出，不再重发";
inline constexpr const char* kMergeStopped = "群发已停止，再次运行即从中断处继续";

struct MergeLimits {
  std::chrono::seconds pause{30};
  int perHour = 60;
};

// MailMergePause and MailMergeHourLimit of the settings.
MergeLimits ReadMergeLimits(const store::Stores& stores);

enum class MergeOutcome { Sent, Refused, Skipped };

struct MergeResult {
  std::int64_t recordId = 0;
  std::string email;
  MergeOutcome outcome = MergeOutcome::Skipped;
  std::string reason;  // the server's for a refusal, why for a skip
};

// "已发送", "被拒绝：" + reason, "已跳过：" + reason.
std::string ResultText(const MergeResult& result);

// How the run passes time; tests pass it by an injected clock.
class MergeWaiter {
 public:
  virtual ~MergeWaiter() = default;
  // Returns once the clock reads the time (at once when it already does); false when the
  // run is to stop instead. Called before every send.
  virtual bool WaitUntil(std::chrono::system_clock::time_point time) = 0;
  // Told each result as it is taken, for a window that shows the run as it goes.
  virtual void ResultTaken(const MergeResult& /*result*/) {}
};

struct MergeJob {
  // Names the listing; a run over the same source that did not finish is resumed.
  std::string source;
  std::vector<std::int64_t> recordIds;
  MailTemplate mailTemplate;
  AccountKind kind = AccountKind::Own;
  MailAccount account;
  MergeLimits limits;
};

struct MergeReport {
  std::int64_t run = 0;
  bool finished = false;             // every record has its result
  std::string stopReason;            // why it ended early; empty when finished
  std::vector<MergeResult> results;  // of the whole run, earlier starts included
};

// Runs or resumes the merge of the job on the thread that owns the stores. Before the first
// mail the account's login is tried once, so a wrong password or an unreachable server stops
// the run with nobody's result taken.
MergeReport RunMailMerge(const store::Stores& stores, MailTransport& transport, const Clock& clock,
                         MergeWaiter& waiter, const MergeJob& job);

// What a new run of the job would do with each record, sending nothing and writing nothing.
struct MergePlanItem {
  std::int64_t recordId = 0;
  std::string email;
  std::string skipReason;  // empty: the record would be mailed
  std::string subject;     // the filled subject of its mail
};
std::vector<MergePlanItem> PlanMailMerge(const store::Stores& stores, const MergeJob& job);

// The results of a run in the order they were taken.
std::vector<MergeResult> MergeResults(const store::Stores& stores, std::int64_t run);

}  // namespace qorvane::mail
