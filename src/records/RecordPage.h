#pragma once

// One page of a listing of stored records, as the result list shows it: the page's rows with
// their running numbers, the page and record counts, and where the paging commands lead.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/RecordSource.h"
#include "store/Database.h"

namespace qorvane::records {

struct ResultColumn {
  std::string_view caption;
  std::string_view column;  // of cominfo; empty for the running number
};

// The result list's columns in their order; the first is the running number.
inline constexpr std::array<ResultColumn, 24> kResultColumns{{
    {"序号", ""},         {"公司名称", "name"},    {"联系电话", "tel"},
    {"传真", "fax"},      {"联系地址", "address"}, {"邮政编码", "postcode"},
    {"联系人", "lxr"},    {"职务", "zw"},          {"手机", "mobile"},
    {"主营业务", "jyfw"}, {"邮件地址", "email"},   {"公司主页", "url"},
    {"简介", "jj"},       {"来源", "notefrom"},    {"引擎ID", "engineid"},
    {"流水号ID", "id"},   {"附加1", "cs1"},        {"附加2", "cs2"},
    {"附加3", "cs3"},     {"附加4", "cs4"},        {"附加5", "cs5"},
    {"附加6", "cs6"},     {"附加7", "cs7"},        {"附加8", "cs8"},
}};

// The pages the four paging commands list; nullopt where the command is disabled.
struct PageTargets {
  std::optional<int> first;
  std::optional<int> previous;
  std::optional<int> next;
  std::optional<int> last;
};

PageTargets PageTargetsFor(int page, int pageCount);

// "第 page/pageCount 页"
std::string PageLabel(int page, int pageCount);
// "共找到 [count] 条记录"
std::string RecordCountText(std::int64_t count);

struct RecordPage {
  int page = 1;
  int pageSize = 0;
  int pageCount = 0;
  std::int64_t recordCount = 0;
  // One row a record, a text per result column (null as empty text), in the order of id.
  std::vector<std::vector<std::string>> rows;
  PageTargets targets;

  std::string Label() const { return PageLabel(page, pageCount); }
};

// Reads the page of the source from the company store: only that page's rows, and the count
// from the same snapshot of the store. A page beyond the last lists the last page (the count
// may have shrunk since the page was asked for); a page below 1 lists the first.
// Throws std::invalid_argument for a page size below 1 or a bad query condition, and
// store::StoreError when the store fails.
RecordPage ReadRecordPage(const store::Database& company, const RecordSource& source, int page,
                          int pageSize);

}  // namespace qorvane::records
