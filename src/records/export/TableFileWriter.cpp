/*
 * Maps file extensions to export formats, builds the writer for a format, and gives cominfo
 * columns their header captions. FormatOfFile and ExportCaption each scan a fixed table and take
 * the first match. MakeTableFileWriter gives the caller ownership of a writer bound to one path.
 */
#include "records/export/TableFileWriter.h"

#include <array>
#include <filesystem>
#include <utility>

#include "base/Strings.h"
#include "records/export/CsvFileWriter.h"
#include "records/export/SqliteFileWriter.h"
#include "records/export/TextFileWriter.h"
#include "records/export/XlsFileWriter.h"
#include "records/export/XlsxFileWriter.h"

namespace qorvane::records {

std::optional<ExportFormat> FormatOfFile(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, ExportFormat>, 5> kExtensions{{
      {".xls", ExportFormat::Xls},
      {".xlsx", ExportFormat::Xlsx},
      {".csv", ExportFormat::Csv},
      {".db", ExportFormat::Db},
      {".txt", ExportFormat::Txt},
  }};
  // extension() keeps the dot and only the last suffix, so "a.b.DB" gives ".DB", which matches
  // ".db"; a name without one gives "" and nullopt.
  const std::string extension = std::filesystem::path(path).extension().string();
  for (const auto& [known, format] : kExtensions) {
    if (text::EqualsIgnoreCase(extension, known)) {
      return format;
    }
  }
  return std::nullopt;
}

std::unique_ptr<TableFileWriter> MakeTableFileWriter(ExportFormat format, const std::string& path) {
  switch (format) {
    case ExportFormat::Xls:
      return std::make_unique<XlsFileWriter>(path);
    case ExportFormat::Xlsx:
      return std::make_unique<XlsxFileWriter>(path);
    case ExportFormat::Csv:
      return std::make_unique<CsvFileWriter>(path);
    case ExportFormat::Db:
      return std::make_unique<SqliteFileWriter>(path);
    case ExportFormat::Txt:
      return std::make_unique<TextFileWriter>(path);
  }
  return nullptr;
}

std::string ExportCaption(std::string_view column) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kCaptions{{
      {"cs1", "附加1"},
      {"cs2", "附加2"},
      {"cs3", "附加3"},
      {"cs4", "附加4"},
      {"cs5", "附加5"},
      {"cs6", "附加6"},
      {"name", "公司名称"},
      {"lxr", "联系人"},
      {"zw", "职务"},
      {"jyfw", "经营范围"},
      {"tel", "联系电话"},
      {"mobile", "手机"},
      {"fax", "传真"},
      {"address", "地址"},
      {"postcode", "邮编"},
      {"email", "电子邮件"},
      {"url", "网址"},
      {"jj", "公司简介"},
  }};
  // The name is lowered before the lookup, so "TEL" finds its caption and an unknown "Extra" comes
  // back as "extra".
  std::string lower = text::ToLowerAscii(column);
  for (const auto& [name, caption] : kCaptions) {
    if (name == lower) {
      return std::string(caption);
    }
  }
  return lower;
}

}  // namespace qorvane::records
