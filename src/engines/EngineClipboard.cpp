#include "engines/EngineClipboard.h"

#include <exception>
#include <limits>
#include <string>

#include "base/Strings.h"

namespace qorvane::engines {
namespace {

// The copied engine's row is read and the new row written in one statement, so a paste
// either stores a whole engine or nothing.
std::string PasteStatement(bool keywordPage) {
  return std::string(
             "insert into engine (id, hy, dq, name, tableurl, tabletemplate, comname, comlxr, "
             "comtel, comfax, comaddress, compostcode, comemail, comurl, jj, comzw, comjyfw, "
             "commobile, indexurl, plid, plurl, plvalue, bz, pagecs, pagecount, zdy) "
             "select ?, ?, ?, name, tableurl, tabletemplate, comname, comlxr, comtel, comfax, "
             "comaddress, compostcode, comemail, comurl, jj, comzw, comjyfw, commobile, "
             "indexurl, plid, plurl, plvalue, ") +
         (keywordPage ? "1, pagecs, 0" : "0, '', pagecount") + ", 1 from engine where id=?";
}

}  // namespace

std::optional<int> PasteEngine(const store::Stores& stores, int copySlot,
                               const EngineCategory& category, bool keywordPage) {
  if (copySlot < 0 || !category.IsSet()) {
    return std::nullopt;
  }
  try {
    const auto id = text::ParseInteger(stores.NextId(store::StoreId::Engine, "engine", "id"));
    if (!id || *id > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    stores.Exec(
        store::StoreId::Engine, PasteStatement(keywordPage),
        {*id, std::int64_t{category.hy}, std::int64_t{category.dq}, std::int64_t{copySlot}});
    if (stores.Db(store::StoreId::Engine).Changes() == 0) {
      return std::nullopt;  // the copied engine was deleted meanwhile
    }
    return static_cast<int>(*id);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace qorvane::engines
