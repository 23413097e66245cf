// Sending one mail to a real SMTP server on loopback: what arrives, the refusals with the
// server's reasons, the failures to connect, and the checks that stop before connecting.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "base/Clock.h"
#include "mail/MailSending.h"
#include "mail/SmtpTransport.h"
#include "support/SmtpPeer.h"
#include "support/TempDir.h"

namespace qorvane::mail {
namespace {

using test::SmtpPeer;
using test::SmtpPeerMode;

// Characters of the GBK extension, outside GB2312, common in names.
constexpr const char* kCompany = "喆堃珅贸易有限公司";

// caFile is set only when the peer has written a certificate.
MailAccount AccountFor(const SmtpPeer& peer, MailSecurity security) {
  MailAccount account;
  account.host = "127.0.0.1";
  account.port = peer.Port();
  account.security = security;
  account.user = SmtpPeer::kUser;
  account.password = SmtpPeer::kPassword;
  account.sender = SmtpPeer::kUser;
  if (std::filesystem::exists(peer.CertificateFile())) {
    account.caFile = peer.CertificateFile();
  }
  return account;
}

// Sender and recipient names are CJK, so the From and To headers must be encoded.
MailMessage Message(const std::string& recipients = "buyer@client.test") {
  MailMessage message;
  message.senderAddress = SmtpPeer::kUser;
  message.senderName = "销售部";
  message.recipients = recipients;
  message.recipientName = "王珅";
  message.subject = std::string(kCompany) + "，您好！诚邀合作";
  message.body = std::string("尊敬的") + kCompany + "：\n第二行\n";
  return message;
}

class SmtpSending : public ::testing::Test {
 protected:
  // Every send here uses the Own account kind.
  SendOutcome Send(const SmtpPeer& peer, MailSecurity security, const MailMessage& message) {
    return SendOneMail(transport, AccountKind::Own, AccountFor(peer, security), message);
  }

  SmtpTransport transport{SystemClock::Instance()};
};

TEST_F(SmtpSending, TheMessageArrivesWhole) {
  SmtpPeer peer;
  test::TempDir files;
  std::string bytes;
  // i*7 % 256 takes every byte value within each 256 steps, because 7 shares no factor with 256
  // (i=37 gives 3, i=0 gives 0). This checks that zero and high bytes survive as an attachment.
  for (int i = 0; i < 3000; ++i) {
    bytes += static_cast<char>(i * 7 % 256);
  }
  files.Write("报价单.bin", bytes);
  MailMessage message = Message();
  message.attachmentPath = files.File("报价单.bin");
  // 40 ASCII letters plus 16 CJK characters make a subject long enough to need several encoded
  // words.
  message.subject +=
      std::string(40, 'x') + "珅珅珅珅珅珅珅珅珅珅珅珅珅珅珅珅";  // several encoded words

  const SendOutcome outcome = Send(peer, MailSecurity::None, message);
  ASSERT_EQ(outcome.result, SendResult::Sent) << outcome.reason;

  const auto mails = peer.Mails();
  ASSERT_EQ(mails.size(), 1U);
  const test::ReceivedMail& mail = mails[0];
  EXPECT_EQ(mail.envelopeFrom, SmtpPeer::kUser);
  EXPECT_EQ(mail.envelopeTo, std::vector<std::string>{"buyer@client.test"});
  EXPECT_EQ(mail.subject, message.subject);
  EXPECT_EQ(mail.from, std::string("销售部 <") + SmtpPeer::kUser + ">");
  EXPECT_EQ(mail.to, "王珅 <buyer@client.test>");
  EXPECT_EQ(mail.body, std::string("尊敬的") + kCompany + "：\n第二行\n");
  EXPECT_EQ(mail.bodyCharset, "utf-8");
  EXPECT_EQ(mail.attachmentName, "报价单.bin");
  EXPECT_EQ(mail.attachment, bytes);
  // The priority header must start with 1, and Importance must be High.
  EXPECT_EQ(mail.priority.substr(0, 1), "1");
  EXPECT_EQ(mail.importance, "High");
  // The company's UTF-8 bytes never appear in the raw message, so headers and body were both
  // encoded.
  EXPECT_EQ(mail.raw.find(kCompany), std::string::npos);  // encoded, never raw 8-bit text
}

TEST_F(SmtpSending, StartTlsAndTlsCarryTheLoginAndTheMessage) {
  for (const auto& [mode, security] :
       {std::pair{SmtpPeerMode::StartTls, MailSecurity::StartTls},
        std::pair{SmtpPeerMode::Tls, MailSecurity::Tls},
        std::pair{SmtpPeerMode::StartTls, MailSecurity::None}}) {  // offered, so taken
    SmtpPeer peer(mode);
    const SendOutcome outcome = Send(peer, security, Message());
    ASSERT_EQ(outcome.result, SendResult::Sent) << outcome.reason;
    ASSERT_EQ(peer.Mails().size(), 1U);
    EXPECT_EQ(peer.Mails()[0].subject, Message().subject);
  }
}

// A required STARTTLS against a server that does not offer it must end as NotConnected. The peer
// must record no event starting with "auth".
TEST_F(SmtpSending, StartTlsRequiredAgainstAPlainServerNeverSendsTheLogin) {
  SmtpPeer peer(SmtpPeerMode::Plain);
  const SendOutcome outcome = Send(peer, MailSecurity::StartTls, Message());
  EXPECT_EQ(outcome.result, SendResult::NotConnected);
  EXPECT_FALSE(outcome.reason.empty());
  for (const std::string& event : peer.Events()) {
    EXPECT_FALSE(event.starts_with("auth")) << event;
  }
  EXPECT_TRUE(peer.Mails().empty());
}

TEST_F(SmtpSending, RefusalsCarryTheServersReasonEachTime) {
  SmtpPeer peer;
  // The peer refuses this recipient with 550, and the reason must quote the server's full line.
  const SendOutcome refusedRecipient = Send(peer, MailSecurity::None, Message("refuse1@x.test"));
  EXPECT_EQ(refusedRecipient.result, SendResult::Refused);
  EXPECT_NE(refusedRecipient.reason.find("550 5.1.1 mailbox unavailable: refuse1@x.test"),
            std::string::npos)
      << refusedRecipient.reason;

  MailAccount wrongLogin = AccountFor(peer, MailSecurity::None);
  wrongLogin.password = "wrong";
  // A wrong login is a refusal carrying 535. The reason must not echo the password, and both
  // attempts must close their connections.
  const SendOutcome refusedLogin = SendOneMail(transport, AccountKind::Own, wrongLogin, Message());
  EXPECT_EQ(refusedLogin.result, SendResult::Refused);
  EXPECT_NE(refusedLogin.reason.find("535"), std::string::npos) << refusedLogin.reason;
  EXPECT_EQ(refusedLogin.reason.find("wrong"), std::string::npos);
  EXPECT_TRUE(peer.Mails().empty());
  EXPECT_TRUE(peer.AllConnectionsClosed());
}

TEST_F(SmtpSending, AServerThatCannotBeReachedIsAConnectionFailure) {
  MailAccount account;
  account.host = "127.0.0.1";
  // A closed port fails both the send and the connection test as NotConnected.
  account.port = test::ClosedLoopbackPort();
  account.security = MailSecurity::None;
  const SendOutcome outcome = SendOneMail(transport, AccountKind::Own, account, Message());
  EXPECT_EQ(outcome.result, SendResult::NotConnected);
  EXPECT_FALSE(outcome.reason.empty());
  EXPECT_EQ(transport.TestConnection(account).result, SendResult::NotConnected);
}

TEST_F(SmtpSending, TheConnectionTestLogsInAndLeavesNoConnectionOpen) {
  SmtpPeer peer(SmtpPeerMode::StartTls);
  const SendOutcome tested = transport.TestConnection(AccountFor(peer, MailSecurity::StartTls));
  // A successful connection test reports Sent.
  ASSERT_EQ(tested.result, SendResult::Sent) << tested.reason;
  EXPECT_TRUE(peer.AllConnectionsClosed());
  EXPECT_EQ(Send(peer, MailSecurity::StartTls, Message()).result, SendResult::Sent);
  EXPECT_TRUE(peer.AllConnectionsClosed());
  const auto events = peer.Events();
  // Two "open" events mean the test and the send each opened their own connection, and neither was
  // kept for reuse.
  EXPECT_EQ(std::count(events.begin(), events.end(), "open"), 2);
}

TEST_F(SmtpSending, ChecksThatNeedNoServerStopBeforeConnecting) {
  SmtpPeer peer;
  MailMessage missing = Message();
  // The missing attachment is reported as NotSent, with a message that names the path.
  missing.attachmentPath = "/nonexistent/报价单.doc";
  const SendOutcome noFile = Send(peer, MailSecurity::None, missing);
  EXPECT_EQ(noFile.result, SendResult::NotSent);
  EXPECT_EQ(noFile.reason, "附件/nonexistent/报价单.doc不存在，请确认选择正确的邮件附件！");

  const SendOutcome injected =
      Send(peer, MailSecurity::None, Message("a@b.test>\r\nRCPT TO:<victim@c.test"));
  EXPECT_EQ(injected.result, SendResult::NotSent);

  const SendOutcome noSystem =
      SendOneMail(transport, AccountKind::System, MailAccount{}, Message());
  EXPECT_EQ(noSystem.result, SendResult::NotSent);
  EXPECT_EQ(noSystem.reason, kNoSystemMailbox);
  EXPECT_TRUE(peer.Events().empty());
}

}  // namespace
}  // namespace qorvane::mail
