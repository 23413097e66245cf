#pragma once

// The field templates of one engine, under the engine record's field names, with "#10" and
// "#13" already turned into line breaks.

#include <array>
#include <string>

namespace qorvane::harvest {

struct FieldTemplates {
  std::string ComName;  // company name, with sub-page link rules and split mode
  std::string ComLxr;
  std::string ComZW;
  std::string ComJYFW;
  std::string ComTel;
  std::string ComFax;
  std::string commobile;
  std::string ComAddress;
  std::string ComPostCode;
  std::string ComEmail;
  std::string ComUrl;
  std::string jj;
  std::array<std::string, 8> cs;  // cs1 … cs8
};

}  // namespace qorvane::harvest
