#pragma once

// The field lists of an export: captions joined by "," standing for columns of cominfo.

#include <string_view>
#include <vector>

#include "records/export/TableFileWriter.h"
#include "store/Database.h"

namespace qorvane::records {

// The column a field caption stands for; empty for a caption that is none.
std::string_view ColumnOfCaption(std::string_view caption);

// The columns of a field list: "全部字段" gives every column of cominfo in table order;
// otherwise the captions in their order (blank ones ignored, a repeat once). Each column is
// headed by its export caption. Throws ExportError naming an unknown caption, or for a list
// without any caption.
std::vector<ExportColumn> ExportColumnsOf(const store::Database& company,
                                          std::string_view fieldList);

}  // namespace qorvane::records
