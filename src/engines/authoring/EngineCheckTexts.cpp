/*
 * Builds the display lines of a health-check report from its result. Each line reads the last
 * check only when there is one.
 */
#include "engines/authoring/EngineCheckTexts.h"

#include "base/Strings.h"

namespace qorvane::engines {

std::string ListPageLine(const EngineCheckReport& report, std::size_t index) {
  // at() throws for an index past the checked list pages.
  const CheckedListPage& page = report.result.listPages.at(index);
  std::string line = "列表页面 " + std::to_string(index + 1) + "：" + page.address + "  链接 " +
                     std::to_string(page.links);
  // The last count is shown only when the last check reached that many list pages; pages are
  // paired by position.
  if (report.previous && index < report.previous->listLinks.size()) {
    line += "（上次 " + std::to_string(report.previous->listLinks[index]) + "）";
  }
  if (page.failed) {
    line += "  页面失败";
  }
  return line;
}

std::string PageCountLine(const EngineCheckResult& result) {
  return "页面数量：" + std::to_string(result.pageCount) +
         (result.pageCountFound ? "（页数规则）" : "（引擎设置）");
}

std::string SampledLine(const EngineCheckResult& result) {
  return "采样公司页面：" + std::to_string(result.sampled);
}

std::string PreviousFillText(const EngineCheckReport& report, const FieldReport& field) {
  // "-" appears both when there is no last check and when this field was not counted in it.
  if (!report.previous || !field.filledBefore) {
    return "-";
  }
  return std::to_string(*field.filledBefore) + "/" + std::to_string(report.previous->sampled);
}

std::string DroppedLine(const EngineCheckReport& report) {
  // There are three outcomes: no last check, nothing dropped, or the dropped captions in field
  // order.
  if (!report.previous) {
    return "首次检查，没有上次的结果可比较";
  }
  const std::vector<std::string> dropped = report.DroppedCaptions();
  return dropped.empty() ? "没有下降的字段" : "下降的字段：" + text::Join(dropped, "、");
}

std::string PreviousCheckLine(const EngineCheckReport& report) {
  return report.previous ? "上次检查：" + report.previous->checkDate : std::string();
}

}  // namespace qorvane::engines
