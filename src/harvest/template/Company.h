#pragma once

// One extracted company record: its text fields under their record field codes. After a
// page has been analysed each field holds one value, or several values joined by "^", one
// per company listed on the page.

#include <array>
#include <string>

namespace qorvane::harvest {

struct Company {
  std::string name;
  std::string lxr;   // contact person
  std::string zw;    // job title
  std::string jyfw;  // business scope
  std::string tel;
  std::string fax;
  std::string address;
  std::string mobile;
  std::string email;
  std::string url;  // home page
  std::string postcode;
  std::string jj;                 // introduction
  std::string notefrom;           // source page: set by the extractor, not by a template
  std::array<std::string, 8> cs;  // cs1 … cs8, the custom fields
};

}  // namespace qorvane::harvest
