/*
 * Reads, saves and fills the single mail template of the company store's mailmb table; reading and
 * saving both pick the row with the lowest rowid, so the two always work on the same row.
 */
#include "mail/MailTemplate.h"

#include "base/Strings.h"

namespace qorvane::mail {
namespace {

std::string Filled(const std::string& text, const std::string& companyName,
                   const std::string& contactPerson) {
  // COMPANY_NAME is replaced first and LINKNAME then in that result, so a company name that itself
  // contains LINKNAME also gets the contact person put in.
  return text::ReplaceAll(text::ReplaceAll(text, "COMPANY_NAME", companyName), "LINKNAME",
                          contactPerson);
}

}  // namespace

MailTemplate ReadMailTemplate(const store::Stores& stores) {
  const store::Query first =
      stores.OpenCompanyQuery("select title, body from mailmb order by rowid limit 1");
  if (first.Eof()) {
    return {};
  }
  return {first.Text("title"), first.Text("body")};
}

void SaveMailTemplate(const store::Stores& stores, const MailTemplate& mailTemplate) {
  const store::Database& db = stores.Db(store::StoreId::Company);
  // The transaction spans the lookup and the write, so the row found is the row that gets updated.
  store::Transaction transaction(db);
  const store::Query first = db.Open("select rowid from mailmb order by rowid limit 1");
  if (first.Eof()) {
    stores.Exec(store::StoreId::Company, "insert into mailmb (title, body) values (?, ?)",
                {mailTemplate.subject, mailTemplate.body});
  } else {
    stores.Exec(store::StoreId::Company, "update mailmb set title=?, body=? where rowid=?",
                {mailTemplate.subject, mailTemplate.body, first.Int(0)});
  }
  transaction.Commit();
}

MailTemplate FillMailTemplate(const MailTemplate& mailTemplate, const std::string& companyName,
                              const std::string& contactPerson) {
  return {Filled(mailTemplate.subject, companyName, contactPerson),
          Filled(mailTemplate.body, companyName, contactPerson)};
}

}  // namespace qorvane::mail
