#include "tools/demo/DemoSeed.h"

#include "base/Strings.h"
#include "store/Cipher.h"
#include "store/InstallConfig.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::demo {
namespace {

std::string Quoted(std::string_view text) {
  return "'" + text::ReplaceAll(text, "'", "''") + "'";
}

// The stored form of a field template: the loader turns "#10" and "#13" back into line
// breaks.
std::string Escaped(std::string_view fieldTemplate) {
  return text::ReplaceAll(text::ReplaceAll(fieldTemplate, "\r", "#13"), "\n", "#10");
}

std::string EngineStatement(const DemoEngineRow& row, std::string_view engineFieldKey) {
  const store::Engine& e = row.engine;
  std::string columns =
      "id, name, note, bz, hy, dq, sort, zdy, indexurl, tableurl, tabletemplate, pagecount, "
      "pagecs, wcpage, PageIndex, zt, resultcount, wxresult, cookie, bm, refererbz, ComName, "
      "ComLxr, ComZW, ComJYFW, ComTel, ComFax, ComAddress, ComPostCode, ComEmail, ComUrl, jj, "
      "commobile";
  std::string values = std::to_string(e.ID) + ", " + Quoted(e.NAME) + ", " + Quoted(row.note) +
                       ", " + (row.keyword ? "1" : "0") + ", " + std::to_string(e.HY) + ", " +
                       std::to_string(e.DQ) + ", " + std::to_string(row.sort) + ", 0, " +
                       Quoted(row.indexUrl) + ", " + Quoted(e.tableurl) + ", " +
                       Quoted(e.TABLETEMPLATE) + ", " + std::to_string(e.PAGECOUNT) + ", " +
                       Quoted(e.pagecs) + ", 0, 0, 0, 0, 0, " + Quoted(e.cookie) + ", " +
                       std::to_string(e.bm) + ", " + (e.refererbz ? "1" : "0") + ", " +
                       Quoted(store::EncipherField(Escaped(e.ComName), engineFieldKey));
  for (const std::string* field :
       {&e.ComLxr, &e.ComZW, &e.ComJYFW, &e.ComTel, &e.ComFax, &e.ComAddress, &e.ComPostCode,
        &e.ComEmail, &e.ComUrl, &e.jj, &e.commobile}) {
    values += ", " + Quoted(Escaped(*field));
  }
  for (std::size_t i = 0; i < e.cs.size(); ++i) {
    columns += ", cs" + std::to_string(i + 1);
    values += ", " + Quoted(Escaped(e.cs[i]));
  }
  return "INSERT INTO engine (" + columns + ") VALUES (" + values + ");\n";
}

}  // namespace

std::string DemoSeedSql(int port) {
  const DemoCategoryRow category = DemoCategory();
  std::string sql = "INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (" +
                    std::to_string(category.id) + ", " + Quoted(category.name) + ", " +
                    std::to_string(category.parentId) + ", " + Quoted(category.keyword) + ", " +
                    std::to_string(category.sortId) + ");\n";
  const std::string engineFieldKey = store::InstallConfig{}.engineFieldKey;
  for (const DemoEngineRow& row : DemoEngineRows(port)) {
    sql += EngineStatement(row, engineFieldKey);
  }
  for (const RegionCodeRow& code : DemoRegionCodes()) {
    sql += "INSERT INTO dqdyb (engineid, dqname, dycode) VALUES (" + std::to_string(code.engineId) +
           ", " + Quoted(code.regionName) + ", " + Quoted(code.code) + ");\n";
  }
  return sql;
}

}  // namespace qorvane::demo
