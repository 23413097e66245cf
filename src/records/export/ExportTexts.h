#pragma once

// What the export dialog and the headless export tell the user.

namespace qorvane::records {

inline constexpr const char* kExportNeedsFile = "导出文件不能为空!";
inline constexpr const char* kExportNeedsFields = "导出字段不能为空，请重新输入";
inline constexpr const char* kExportNeedsEngines = "您选择了按指定引擎导出，请选择您要导出的引擎";
inline constexpr const char* kExportDone = "数据导出操作完成";
inline constexpr const char* kExportSplitsFiles =
    "系统检测到您导出的数据超过60000条, 将自动分成多个文件导出";
inline constexpr const char* kExportFailed = "数据导出操作失败，请检查该文件是否正在使用中";

// The field list entry that selects every column.
inline constexpr const char* kAllFields = "全部字段";

}  // namespace qorvane::records
