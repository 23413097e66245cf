// The send dialog's address check, and the addresses a recipient field lists.

#include <gtest/gtest.h>

#include "mail/MailAddress.h"

namespace qorvane::mail {
namespace {

TEST(MailAddress, TheFirstDotMustComeAtLeastTwoAfterTheFirstAt) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"sales@example.com", true},
      {"a@bc.d", true},
      {"first.last@example.com", false},  // its first dot comes before the "@"
      {"sales@.example.com", false},      // the dot directly after the "@"
      {"sales@localhost", false},         // no dot at all
      {"sales.example.com", false},       // no "@"
      {"@x.com", true},                   // the rule asks nothing of the name part
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMailAddress(c.text), c.valid) << c.text;
  }
}

TEST(MailAddress, AddressesThatWouldChangeAnSmtpCommandOrHeaderAreNotPlain) {
  EXPECT_TRUE(IsPlainAddress("sales@example.com"));
  for (const char* unsafe : {"a@b.com\r\nRCPT TO:<x@y.com>", "a b@c.com", "<a@b.com>",
                             "a@b.com,c@d.com", "\"a\"@b.com", ""}) {
    EXPECT_FALSE(IsPlainAddress(unsafe)) << unsafe;
  }
}

TEST(MailAddress, ARecipientFieldListsItsAddressesByCommaOrSemicolon) {
  EXPECT_EQ(AddressList(" a@b.com ; c@d.com,, e@f.com "),
            (std::vector<std::string>{"a@b.com", "c@d.com", "e@f.com"}));
  EXPECT_TRUE(AddressList("  ").empty());
}

}  // namespace
}  // namespace qorvane::mail
