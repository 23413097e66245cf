#pragma once

// The one mail template of table mailmb: a subject and a body in which COMPANY_NAME and
// LINKNAME stand for the record's company name and contact person.

#include <string>

#include "store/Stores.h"

namespace qorvane::mail {

struct MailTemplate {
  std::string subject;
  std::string body;
};

// The first row of mailmb; two empty texts when the table is empty.
MailTemplate ReadMailTemplate(const store::Stores& stores);

// Writes the first row, or adds it to an empty table; never a second row.
void SaveMailTemplate(const store::Stores& stores, const MailTemplate& mailTemplate);

// Every COMPANY_NAME and LINKNAME replaced, exact letter case, in subject and body.
MailTemplate FillMailTemplate(const MailTemplate& mailTemplate, const std::string& companyName,
                              const std::string& contactPerson);

}  // namespace qorvane::mail
