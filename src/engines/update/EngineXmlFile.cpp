/*
 * Reads an engine recordset file into one row of named values. The size is checked before parsing.
 * The parse keeps doctype nodes only so they can be refused. Elements finds schema and row
 * elements by local name at any depth, so "s:" and "z:" prefixes need not match. The declared
 * columns fix the output's names and order, and any row attribute outside them refuses the file.
 */
#include "engines/update/EngineXmlFile.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <string_view>

namespace qorvane::engines {
namespace {

// The element's name without its namespace prefix.
std::string_view LocalName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  // For example, "s:AttributeType" gives "AttributeType"; a name without a colon is returned
  // whole.
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void Collect(const pugi::xml_node& node, std::string_view localName,
             std::vector<pugi::xml_node>& found) {
  for (const pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) {
      continue;
    }
    if (LocalName(child) == localName) {
      found.push_back(child);
    }
    // The search continues below a match too, so nested elements of the same name are also
    // collected, in document order.
    Collect(child, localName, found);
  }
}

std::vector<pugi::xml_node> Elements(const pugi::xml_node& root, std::string_view localName) {
  std::vector<pugi::xml_node> found;
  Collect(root, localName, found);
  return found;
}

bool HasDoctype(const pugi::xml_document& document) {
  return std::ranges::any_of(document.children(), [](const pugi::xml_node& node) {
    return node.type() == pugi::node_doctype;
  });
}

// A declared column: the name its row attributes use, and the column's own name ("rs:name"
// when the saved name had to be changed for XML).
struct DeclaredColumn {
  std::string attribute;
  std::string column;
};

}  // namespace

std::optional<EngineXmlRow> ReadEngineXml(const std::string& path, std::string& error) {
  std::error_code failed;
  const auto size = std::filesystem::file_size(path, failed);
  // A missing file, or a path that is not a regular file, fails here, before anything is opened.
  if (failed) {
    error = "the file cannot be read";
    return std::nullopt;
  }
  if (size > kMaxEngineXmlBytes) {
    error = "the file is larger than 1 MB";
    return std::nullopt;
  }
  pugi::xml_document document;
  // Document types are kept in the tree so they can be refused; pugixml never reads external
  // entities and expands only the predefined ones.
  const pugi::xml_parse_result parsed =
      document.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype);
  if (!parsed) {
    error = std::string("no well-formed XML: ") + parsed.description();
    return std::nullopt;
  }
  if (HasDoctype(document)) {
    error = "the file declares a document type";
    return std::nullopt;
  }
  std::vector<DeclaredColumn> declared;
  for (const pugi::xml_node& type : Elements(document, "AttributeType")) {
    const std::string attribute = type.attribute("name").value();
    // The column's own name is taken from the literal attribute "rs:name" when present; otherwise
    // the attribute name is also the column name.
    const pugi::xml_attribute own = type.attribute("rs:name");
    declared.push_back({attribute, own ? own.value() : attribute});
  }
  const std::vector<pugi::xml_node> rows = Elements(document, "row");
  // A file with no row and a file with two rows are refused alike.
  if (declared.empty() || rows.size() != 1) {
    error = declared.empty() ? "the file declares no column" : "the file holds other than one row";
    return std::nullopt;
  }
  EngineXmlRow row;
  for (const DeclaredColumn& column : declared) {
    const pugi::xml_attribute value = rows.front().attribute(column.attribute.c_str());
    row.columns.emplace_back(column.column,
                             value ? std::optional<std::string>(value.value()) : std::nullopt);
  }
  // The loop above reads only declared attributes and would silently drop extra ones, so this
  // second pass refuses them.
  for (const pugi::xml_attribute attribute : rows.front().attributes()) {
    if (std::ranges::none_of(declared, [&](const DeclaredColumn& column) {
          return column.attribute == attribute.name();
        })) {
      error = std::string("the row holds an undeclared column ") + attribute.name();
      return std::nullopt;
    }
  }
  return row;
}

}  // namespace qorvane::engines
