#pragma once

#include <string>

namespace qorvane::test {

// The bytes of a file under tests/fixtures/, e.g. FixtureFile("pages/list.htm").
std::string FixtureFile(const std::string& relativePath);

}  // namespace qorvane::test
