#pragma once

// Contact values as directory pages write them, cleaned into one written form each: pure
// functions on UTF-8 texts.

#include <string>
#include <string_view>

namespace qorvane::records {

// E-mail: recovers addresses written to dodge harvesters ("name(at)domain.com",
// "name[at]domain dot com", "name#domain.com", full-width "＠" and "．", blanks around "@"),
// drops "mailto:" and labels such as "邮箱：", lower-cases ASCII letters and joins several
// addresses of one cell with "^". When an address still fails the check (one "@", a dot
// inside the domain, nothing but letters, digits and "._%+-"), or none is found, the value
// comes back as it was.
std::string NormaliseEmail(std::string_view value);

struct NormalisedPhones {
  std::string phones;
  std::string mobileFound;
};

// Telephone, fax, mobile. The written form: "0755-12345678" (area code with its leading 0, a
// country code 86 dropped), "12345678" without an area code, "13812345678" for a mobile
// number, an extension ("转", "分机", "ext", or a short group after the number) as
// "0755-12345678转123"; several numbers of one cell joined with "^", each once. Full-width
// digits and punctuation count as ASCII. A value in which no number is found comes back as
// it was. mobileFound is the first mobile number of the value, empty when there is none.
NormalisedPhones NormalisePhones(std::string_view value);

// Web address: "http://" in front of a bare host, scheme and host in lower case (the path
// as it was), one trailing "/" dropped. A value with blanks inside, another scheme or a host
// without a dot comes back as it was.
std::string NormaliseWebAddress(std::string_view value);

}  // namespace qorvane::records
