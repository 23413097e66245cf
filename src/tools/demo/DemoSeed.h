#pragma once

// The rows of the engine store that file the demo engines: their category, the engines
// (ComName enciphered, line breaks of field templates written as "#13" and "#10") and the
// region codes of the keyword engine.

#include <string>
#include <string_view>

namespace qorvane::demo {

// The comment the shipped seed puts above the statements.
inline constexpr std::string_view kDemoSeedComment =
    "-- Demo directory site engines (served on 127.0.0.1:8765 by scripts/demo.sh)";
// The port of the shipped demo engines.
inline constexpr int kDemoSeedPort = 8765;

// The INSERT statements, one a line, each line ended by a line feed.
std::string DemoSeedSql(int port);

}  // namespace qorvane::demo
