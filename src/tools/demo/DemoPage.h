#pragma once

#include <string>
#include <vector>

namespace qorvane::demo {

// One page of a generated site.
struct DemoPage {
  std::string path;         // from the site root, beginning with "/", without a query
  std::string body;         // the bytes as served
  std::string contentType;  // with the charset

  bool operator==(const DemoPage&) const = default;
};

// Writes every page as a file under the folder (its path taken relative to the folder),
// making the folders it needs. Throws std::runtime_error for a path that would leave the
// folder or a file that cannot be written.
void WriteSitePages(const std::string& folder, const std::vector<DemoPage>& pages);

}  // namespace qorvane::demo
