#include "engines/EngineClipboard.h"

#include <array>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/Strings.h"
#include "store/EngineSchema.h"

namespace qorvane::engines {
namespace {

// The columns a pasted engine takes over from the copied one unchanged.
constexpr std::array<std::string_view, 19> kCopiedColumns{
    "name",       "tableurl",    "tabletemplate", "ComName", "ComLxr", "ComTel", "ComFax",
    "ComAddress", "ComPostCode", "ComEmail",      "ComUrl",  "jj",     "ComZW",  "ComJYFW",
    "commobile",  "indexurl",    "plid",          "plurl",   "plvalue"};

// The copied engine's row is read and the new row written in one statement, so a paste
// either stores a whole engine or nothing. The keyword page copies the page parameter and
// starts the page count at 0; the category page copies the count and leaves the parameter
// empty.
std::string PasteStatement(bool keywordPage) {
  std::vector<std::string_view> copied(kCopiedColumns.begin(), kCopiedColumns.end());
  copied.emplace_back(keywordPage ? "pagecs" : "pagecount");
  return store::EngineCopySql({"id", "hy", "dq", "bz", "zdy", keywordPage ? "pagecount" : "pagecs"},
                              copied);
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
    store::Statement paste = stores.Db(store::StoreId::Engine).Prepare(PasteStatement(keywordPage));
    paste.Bind(":id", *id)
        .Bind(":hy", std::int64_t{category.hy})
        .Bind(":dq", std::int64_t{category.dq})
        .Bind(":bz", std::int64_t{keywordPage ? 1 : 0})
        .Bind(":zdy", std::int64_t{1})
        .Bind(":source", std::int64_t{copySlot});
    if (keywordPage) {
      paste.Bind(":pagecount", std::int64_t{0});
    } else {
      paste.Bind(":pagecs", std::string());
    }
    paste.Run();
    if (stores.Db(store::StoreId::Engine).Changes() == 0) {
      return std::nullopt;  // the copied engine was deleted meanwhile
    }
    return static_cast<int>(*id);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace qorvane::engines
