// The mail template: one row of mailmb, kept as one row, and its two variables.

#include <gtest/gtest.h>

#include "mail/MailTemplate.h"
#include "support/StoreFixture.h"

namespace qorvane::mail {
namespace {

// Counts every row, whichever one the template functions touch.
std::int64_t TemplateRows(const store::Stores& stores) {
  return stores.OpenCompanyQuery("select count(*) from mailmb").Int(0);
}

TEST(MailTemplate, SavingIntoAnEmptyTableMakesTheFirstRowAndLaterSavesChangeOnlyIt) {
  // With false, mailmb starts empty here, as the empty reads that follow show.
  test::StoreFixture fixture(false);
  const store::Stores& stores = fixture.Stores();
  EXPECT_EQ(ReadMailTemplate(stores).subject, "");
  EXPECT_EQ(ReadMailTemplate(stores).body, "");

  // Two saves must update one row rather than append a second.
  SaveMailTemplate(stores, {"问候", "第一版"});
  SaveMailTemplate(stores, {"问候 COMPANY_NAME", "第二版\n多行"});

  EXPECT_EQ(TemplateRows(stores), 1);
  EXPECT_EQ(ReadMailTemplate(stores).subject, "问候 COMPANY_NAME");
  EXPECT_EQ(ReadMailTemplate(stores).body, "第二版\n多行");
}

TEST(MailTemplate, OnlyTheFirstRowIsReadAndWritten) {
  test::StoreFixture fixture(false);
  const store::Stores& stores = fixture.Stores();
  // Two rows are inserted. The save must change only the first, and "second" must stay untouched.
  stores.Exec(store::StoreId::Company, "insert into mailmb (title, body) values (?, ?), (?, ?)",
              {"first", "a", "second", "b"});
  SaveMailTemplate(stores, {"changed", "c"});
  EXPECT_EQ(TemplateRows(stores), 2);
  EXPECT_EQ(ReadMailTemplate(stores).subject, "changed");
  EXPECT_EQ(stores.OpenCompanyQuery("select count(*) from mailmb where title='second'").Int(0), 1);
}

// Lower-case company_name is left alone. Back-to-back COMPANY_NAMECOMPANY_NAME is replaced twice,
// so every occurrence is replaced.
TEST(MailTemplate, BothVariablesAreReplacedEverywhereInTheirExactCase) {
  const MailTemplate filled = FillMailTemplate(
      {"您好，COMPANY_NAME company_name", "LINKNAME先生：COMPANY_NAMECOMPANY_NAME"},
      "喆堃珅有限公司", "王珅");
  EXPECT_EQ(filled.subject, "您好，喆堃珅有限公司 company_name");
  EXPECT_EQ(filled.body, "王珅先生：喆堃珅有限公司喆堃珅有限公司");
}

TEST(MailTemplate, AFreshStoreComesWithATemplateUsingBothVariables) {
  // The default fixture ships a template that uses both variables.
  test::StoreFixture fixture;
  const MailTemplate shipped = ReadMailTemplate(fixture.Stores());
  EXPECT_NE(shipped.subject.find("COMPANY_NAME"), std::string::npos);
  EXPECT_NE(shipped.body.find("LINKNAME"), std::string::npos);
}

}  // namespace
}  // namespace qorvane::mail
