#pragma once

// What a mail to a stored record needs of it: the company, the contact person, the address.

#include <cstdint>
#include <optional>
#include <string>

#include "mail/MailTemplate.h"
#include "store/Stores.h"

namespace qorvane::mail {

struct RecordContact {
  std::string companyName;
  std::string contactPerson;
  std::string email;  // trimmed
};

// The record of that id in cominfo; nullopt when there is none.
std::optional<RecordContact> ReadRecordContact(const store::Stores& stores, std::int64_t id);

// The template with the record's company name and contact person filled in.
inline MailTemplate TemplateFor(const MailTemplate& mailTemplate, const RecordContact& contact) {
  return FillMailTemplate(mailTemplate, contact.companyName, contact.contactPerson);
}

}  // namespace qorvane::mail
