#pragma once

// List pages of the demo directories: a box of featured companies, a news line, the
// company list and a pager. Company and news links open in a new window
// (target="_blank"); pager links do not, so link templates can tell them apart.

#include <string>
#include <vector>

#include "tools/demo/PageWriter.h"

namespace qorvane::demo {

struct ListItem {
  std::string href;
  std::string text;
  std::string note;  // shown after the link as the main business; may be empty
};

struct ListPageContent {
  std::string title;
  std::string summary;  // a line above the list, e.g. the number of results; may be empty
  std::vector<ListItem> featured;
  std::vector<ListItem> news;
  std::vector<ListItem> companies;
  std::string pageInfo;         // e.g. "共4页"
  std::vector<ListItem> pager;  // href and page label
};

std::string RenderListPage(PageEncoding encoding, const ListPageContent& content);

}  // namespace qorvane::demo
