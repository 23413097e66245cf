#pragma once

// An engine file of the update server: one row of table engine as a recordset saved in XML,
// a schema part declaring the columns ("s:AttributeType") and a data part with one row
// element ("z:row") whose attributes hold the values.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qorvane::engines {

// Larger files are refused unread; one engine row is a few kilobytes.
inline constexpr std::size_t kMaxEngineXmlBytes = std::size_t{1024} * 1024;

struct EngineXmlRow {
  // Every declared column in the schema's order with its value; nullopt for a column the row
  // leaves out, which the recordset reads as null.
  std::vector<std::pair<std::string, std::optional<std::string>>> columns;
};

// The row of the file, or nullopt with the reason in error: a file that cannot be read, is
// larger than kMaxEngineXmlBytes, carries a document type declaration (and with it any entity
// of its own), is no well-formed XML, declares no column, or holds other than exactly one row,
// or a row with an attribute its schema does not declare.
std::optional<EngineXmlRow> ReadEngineXml(const std::string& path, std::string& error);

}  // namespace qorvane::engines
