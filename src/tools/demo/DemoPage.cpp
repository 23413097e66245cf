#include "tools/demo/DemoPage.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace qorvane::demo {
namespace {

// The page's path below the folder; a path that names no file or climbs out with ".." is
// refused.
std::filesystem::path RelativePath(const std::string& path) {
  std::filesystem::path relative = std::filesystem::path(path).relative_path().lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
    throw std::runtime_error("page path outside the site folder: " + path);
  }
  return relative;
}

}  // namespace

void WriteSitePages(const std::string& folder, const std::vector<DemoPage>& pages) {
  const std::filesystem::path root(folder);
  for (const DemoPage& page : pages) {
    const std::filesystem::path file = root / RelativePath(page.path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(page.body.data(), static_cast<std::streamsize>(page.body.size()));
    if (!out) {
      throw std::runtime_error("cannot write " + file.string());
    }
  }
}

}  // namespace qorvane::demo
