/*
 * Checks the demo site and its shipped seed. SiteUnderTest answers DemoSitePages the way the
 * server does, and Harvest runs one engine over it through EngineJob's list and company templates.
 * The harvested records are compared with ExpectedDemoRecords as sorted text descriptions. The
 * remaining tests cover the Referer and query guards, the declared page encodings, writing the
 * site to disk, the seed SQL and the rows it loads, and the size and completeness of the bench
 * site.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "harvest/address/RegionCode.h"
#include "harvest/address/UrlParts.h"
#include "harvest/address/UrlResolution.h"
#include "harvest/fetch/PageText.h"
#include "harvest/search/EngineJob.h"
#include "harvest/template/PatternCache.h"
#include "harvest/template/TemplateText.h"
#include "store/EngineCatalogue.h"
#include "store/InstallConfig.h"
#include "store/StoreFile.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"
#include "tools/demo/BenchSite.h"
#include "tools/demo/DemoSeed.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::demo {
namespace {

// The same port goes into DemoSiteRoot, DemoEngines and ExpectedDemoRecords, so the fetched
// addresses, the list patterns and the expected notefrom values agree.
constexpr int kPort = 8765;

// The generated pages as a server answers them: the keyword pages only for the
// demo keyword and region, the guarded pages only with the right Referer.
class SiteUnderTest {
 public:
  // The map keeps pointers into pages, so that vector must outlive this object. Each test declares
  // it before the SiteUnderTest.
  explicit SiteUnderTest(const std::vector<DemoPage>& pages) {
    for (const DemoPage& page : pages) {
      pages_.emplace(page.path, &page);
    }
  }

  // Every requested address is logged, refused ones included, so Fetched() counts attempts. A
  // fetch outside the site or a keyword page without the demo search fails the test. An unknown
  // path or a wrong Referer quietly returns an empty body, which yields no links or fields.
  std::string Fetch(const std::string& address, const std::string& referer) {
    fetched_.push_back(address);
    const std::string root = DemoSiteRoot(kPort);
    if (!address.starts_with(root + "/")) {
      ADD_FAILURE() << "fetch outside the site: " << address;
      return {};
    }
    // target keeps its query so the two guards can check it, and path drops everything from '?'.
    // For example, /gb/list_1.htm?page=2 is looked up as /gb/list_1.htm.
    const std::string target = address.substr(root.size());
    const std::string path = target.substr(0, target.find('?'));
    if (!DemoQueryOk(target)) {
      ADD_FAILURE() << "keyword page asked without the demo keyword and region: " << address;
      return {};
    }
    const auto page = pages_.find(path);
    if (page == pages_.end() || !DemoRefererOk(target, referer, kPort)) {
      return {};
    }
    return page->second->body;
  }

  const std::vector<std::string>& Fetched() const { return fetched_; }

 private:
  std::map<std::string, const DemoPage*> pages_;
  std::vector<std::string> fetched_;
};

// One engine harvested the way the search threads do it: its list pages
// composed and matched, links resolved, checked against their exclusion and
// handed out once per engine, company entries fetched (with the company
// page's directory as Referer for a referer engine) and extracted, one record
// per name value.
std::vector<ExpectedRecord> Harvest(const store::Engine& engine, SiteUnderTest& site) {
  harvest::PatternCache cache;
  // A non-empty pagecs marks a keyword engine. Its patterns are built with the demo keyword and
  // region, and its page count may come from the first page.
  const bool keywordEngine = !engine.pagecs.empty();
  const harvest::SearchKeys keys{std::string(kDemoKeyword), std::string(kDemoRegion),
                                 keywordEngine};
  // Stands in for the store's region-code table, scanning DemoRegionCodes for this engine and
  // region. No matching row gives an empty code.
  const harvest::RegionCodeLookup regionCode = [&engine](std::string_view region) {
    for (const RegionCodeRow& row : DemoRegionCodes()) {
      if (row.engineId == engine.ID && row.regionName == region) {
        return row.code;
      }
    }
    return std::string();
  };
  const harvest::EngineJob job(engine, keys, regionCode, cache);

  std::vector<std::string> entries;
  std::set<std::string> visited;
  for (const std::string& pattern : job.patterns) {
    int pageCount = engine.PAGECOUNT;
    // The loop condition reads pageCount again on each pass, so a count changed on page 1 takes
    // effect for the same pattern.
    for (int page = 1; page <= pageCount; ++page) {
      const std::string address = harvest::ExpandPageUrl(pattern, page);
      const std::string text = harvest::DecodePage(site.Fetch(address, ""), engine.bm);
      if (keywordEngine && page == 1) {
        // The page-count rule reads the first result page and returns the count to use, starting
        // from PAGECOUNT.
        pageCount = job.pageCountRule.Apply(text, pageCount);
      }
      for (const harvest::ListLink& found : job.listTemplate.Apply(text)) {
        // Links are resolved against the list page they were found on. A link whose absolute
        // address contains its exclusion text is skipped, which keeps the news page out.
        const std::string absolute = harvest::ResolveUrl(address, found.link);
        if (!found.exclusion.empty() && absolute.find(found.exclusion) != std::string::npos) {
          continue;
        }
        // visited spans every pattern and page, so an entry listed twice is fetched only once, as
        // the first test checks at its end.
        if (visited.insert(absolute).second) {
          entries.push_back(absolute);
        }
      }
    }
  }

  std::vector<ExpectedRecord> records;
  const harvest::PageFetch subPage = [&](const std::string& address) {
    return harvest::DecodePage(site.Fetch(address, ""), engine.bm);
  };
  for (const std::string& entry : entries) {
    // One entry may name several pages joined by '^'. Their texts are concatenated before
    // extraction, and the first address becomes notefrom.
    const std::vector<std::string> addresses = text::Split(entry, "^");
    std::string text;
    for (const std::string& address : addresses) {
      // For a referer engine, each page is fetched with its own directory as Referer. For example,
      // root/ref/com/6001.htm is sent root/ref/com/, the only Referer the guard test accepts for
      // it.
      const std::string referer = engine.refererbz ? harvest::UrlDirectory(address) : "";
      text += harvest::DecodePage(site.Fetch(address, referer), engine.bm);
    }
    // Pages that the company template asks for while extracting are fetched without a Referer.
    const harvest::Company found = job.companyTemplate.Extract(text, addresses[0], subPage);
    // One record per '^'-separated name value. An empty name gives no record, and the other fields
    // contribute their part number k.
    const std::size_t count = found.name.empty() ? 0 : text::Split(found.name, "^").size();
    for (std::size_t k = 0; k < count; ++k) {
      const auto pick = [k](const std::string& field) {
        return harvest::PickPart(field, "^", static_cast<std::ptrdiff_t>(k));
      };
      // Aggregate initialisation is positional, so this order must follow the declaration of
      // harvest::Company, with cs filled in afterwards.
      harvest::Company record{pick(found.name),     pick(found.lxr),
                              pick(found.zw),       pick(found.jyfw),
                              pick(found.tel),      pick(found.fax),
                              pick(found.address),  pick(found.mobile),
                              pick(found.email),    pick(found.url),
                              pick(found.postcode), pick(found.jj),
                              addresses[0],         {}};
      for (std::size_t i = 0; i < record.cs.size(); ++i) {
        record.cs[i] = pick(found.cs[i]);
      }
      records.push_back({engine.ID, std::move(record)});
    }
  }
  return records;
}

// Puts one field per line so that a failed comparison shows which field differs.
std::string Describe(const ExpectedRecord& r) {
  const harvest::Company& c = r.company;
  std::string text = "engine " + std::to_string(r.engineId) + "\n name " + c.name + "\n lxr " +
                     c.lxr + "\n zw " + c.zw + "\n jyfw " + c.jyfw + "\n tel " + c.tel + "\n fax " +
                     c.fax + "\n mobile " + c.mobile + "\n address " + c.address + "\n postcode " +
                     c.postcode + "\n email " + c.email + "\n url " + c.url + "\n jj " + c.jj +
                     "\n notefrom " + c.notefrom;
  for (std::size_t i = 0; i < c.cs.size(); ++i) {
    text += "\n cs" + std::to_string(i + 1) + " " + c.cs[i];
  }
  return text;
}

std::vector<std::string> Described(const std::vector<ExpectedRecord>& records) {
  std::vector<std::string> texts;
  for (const ExpectedRecord& record : records) {
    texts.push_back(Describe(record));
  }
  // Sorting makes the comparison independent of the order in which the entries were harvested.
  std::sort(texts.begin(), texts.end());
  return texts;
}

void ExpectSameRecords(const std::vector<ExpectedRecord>& actual,
                       const std::vector<ExpectedRecord>& expected, int engineId) {
  const std::vector<std::string> got = Described(actual);
  const std::vector<std::string> want = Described(expected);
  // The size is asserted first so the loop below never indexes past the shorter list.
  ASSERT_EQ(got.size(), want.size()) << "engine " << engineId;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i], want[i]);
  }
}

std::vector<ExpectedRecord> RecordsOf(const std::vector<ExpectedRecord>& records, int engineId) {
  std::vector<ExpectedRecord> selected;
  std::copy_if(records.begin(), records.end(), std::back_inserter(selected),
               [engineId](const ExpectedRecord& r) { return r.engineId == engineId; });
  return selected;
}

TEST(DemoSite, EveryEngineHarvestsExactlyItsExpectedRecords) {
  const std::vector<DemoPage> pages = DemoSitePages();
  SiteUnderTest site(pages);
  const std::vector<ExpectedRecord> expected = ExpectedDemoRecords(kPort);
  for (const store::Engine& engine : DemoEngines(kPort)) {
    SCOPED_TRACE(engine.NAME);
    const std::vector<ExpectedRecord> want = RecordsOf(expected, engine.ID);
    // Every engine must expect something, so an engine that harvests nothing cannot pass by
    // matching an empty list.
    EXPECT_FALSE(want.empty());
    ExpectSameRecords(Harvest(engine, site), want, engine.ID);
  }

  // Duplicate links were fetched once, the excluded news page never.
  std::multiset<std::string> fetched(site.Fetched().begin(), site.Fetched().end());
  // Every fetched address, including refused ones, must occur exactly once in the log.
  for (const std::string& address : site.Fetched()) {
    EXPECT_EQ(fetched.count(address), 1U) << address;
  }
  EXPECT_EQ(fetched.count(DemoSiteRoot(kPort) + "/gb/news/88.htm"), 0U);
}

TEST(DemoSite, CoversEachTemplateFeature) {
  const std::vector<ExpectedRecord> records = ExpectedDemoRecords(kPort);
  const std::string root = DemoSiteRoot(kPort);
  std::map<std::string, int> recordsPerPage;
  for (const ExpectedRecord& record : records) {
    ++recordsPerPage[record.company.notefrom];
  }
  // The group page yields three records from one entry, one for each '^'-separated name value.
  EXPECT_EQ(recordsPerPage[root + "/gb/shop/group_2011.htm"], 3);
  EXPECT_GE(records.size(), 40U);
  EXPECT_LE(records.size(), 60U);

  std::set<std::string> names;
  for (const ExpectedRecord& record : records) {
    names.insert(record.company.name);
  }
  // Names must be unique, or sorted descriptions of different records could stand in for each
  // other.
  EXPECT_EQ(names.size(), records.size()) << "company names repeat";

  const std::vector<store::Engine> engines = DemoEngines(kPort);
  const auto has = [&engines](auto predicate) {
    return std::any_of(engines.begin(), engines.end(), predicate);
  };
  // Each check asks that at least one demo engine uses that setting or template marker.
  EXPECT_TRUE(has([](const store::Engine& e) { return e.bm == 1; }));
  EXPECT_TRUE(has([](const store::Engine& e) { return e.refererbz; }));
  EXPECT_TRUE(has([](const store::Engine& e) { return !e.pagecs.empty(); }));
  EXPECT_TRUE(
      has([](const store::Engine& e) { return e.ComName.find("(SPLIT)") != std::string::npos; }));
  EXPECT_TRUE(
      has([](const store::Engine& e) { return e.ComName.find("$$") != std::string::npos; }));
  EXPECT_TRUE(
      has([](const store::Engine& e) { return e.TABLETEMPLATE.find("$N$") != std::string::npos; }));
  EXPECT_TRUE(
      has([](const store::Engine& e) { return e.tableurl.find("<(") != std::string::npos; }));
}

// Only the exact directory of a guarded page on this site's host and port passes as its Referer. A
// parent directory, an empty Referer or another port fails. Pages outside /ref/com need no
// Referer.
TEST(DemoSite, GuardedPagesNeedTheirOwnDirectoryAsReferer) {
  const std::string root = DemoSiteRoot(kPort);
  const struct {
    std::string path;
    std::string referer;
    bool ok;
  } cases[] = {
      {"/ref/com/6001.htm", root + "/ref/com/", true},
      {"/ref/com/6001.htm?x=1", root + "/ref/com/", true},
      {"/ref/com/6001.htm", "", false},
      {"/ref/com/6001.htm", root + "/ref/", false},
      {"/ref/com/6001.htm", "http://127.0.0.1:1/ref/com/", false},
      {"/ref/list_1.htm", "", true},
      {"/gb/com/1001.htm", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DemoRefererOk(c.path, c.referer, kPort), c.ok) << c.path << " / " << c.referer;
  }
}

// Keyword list pages pass only with the first kw value and dq=110000. A missing or empty dq,
// another kw value, or no query at all fails. Company pages under /kw and pages outside it pass
// without a query.
TEST(DemoSite, KeywordResultsAnswerOnlyTheDemoSearch) {
  const struct {
    std::string target;
    bool ok;
  } cases[] = {
      {"/kw/list1.htm?kw=%BB%FA%D0%B5&dq=110000", true},
      {"/kw/list3.htm?kw=%BB%FA%D0%B5&dq=110000", true},
      {"/kw/list1.htm?kw=%CA%D6%BB%FA&dq=110000", false},
      {"/kw/list1.htm?kw=%BB%FA%D0%B5&dq=", false},
      {"/kw/list1.htm", false},
      {"/kw/com/5001.htm", true},
      {"/gb/list_1.htm?page=2", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DemoQueryOk(c.target), c.ok) << c.target;
  }
}

// Paths must be unique. A gb2312 page must declare it in a meta tag, fail as UTF-8, decode without
// any U+FFFD replacement character, and convert back to exactly the same bytes. Every other page
// must be UTF-8 and say so.
TEST(DemoSite, PagesAreInTheEncodingTheyDeclare) {
  std::set<std::string> paths;
  for (const DemoPage& page : DemoSitePages()) {
    EXPECT_TRUE(paths.insert(page.path).second) << page.path;
    if (page.contentType.ends_with("gb2312")) {
      EXPECT_NE(page.body.find("<meta charset=\"gb2312\">"), std::string::npos) << page.path;
      EXPECT_FALSE(text::IsValidUtf8(page.body)) << page.path << " is not in CP936";
      const std::string decoded = text::Cp936ToUtf8(page.body);
      EXPECT_EQ(decoded.find("\xEF\xBF\xBD"), std::string::npos) << page.path;
      EXPECT_EQ(text::Utf8ToCp936(decoded), page.body) << page.path;
    } else {
      EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
      EXPECT_TRUE(text::IsValidUtf8(page.body)) << page.path;
    }
  }
}

// Each page must land at the folder plus its path. A path that climbs out with "..", or that is
// just "/", must throw, and no file may appear beside the folder.
TEST(DemoSite, WritesEveryPageAsAFileInsideTheFolder) {
  const test::TempDir dir;
  WriteDemoSite(dir.File("site"));
  for (const DemoPage& page : DemoSitePages()) {
    EXPECT_EQ(store::ReadWholeFile(dir.File("site" + page.path)), page.body) << page.path;
  }

  for (const char* path : {"/../outside.htm", "/a/../../outside.htm", "/"}) {
    EXPECT_THROW(WriteSitePages(dir.File("site"), {{path, "x", "text/html"}}), std::runtime_error)
        << path;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("outside.htm")));
}

// Flattens an engine into strings in a fixed order, followed by its cs values, so two engines
// compare as vectors and a mismatch shows the field.
std::vector<std::string> EngineFields(const store::Engine& e) {
  std::vector<std::string> fields = {std::to_string(e.ID),
                                     e.NAME,
                                     e.TABLETEMPLATE,
                                     e.tableurl,
                                     std::to_string(e.PAGECOUNT),
                                     std::to_string(e.HY),
                                     std::to_string(e.DQ),
                                     std::to_string(e.zt),
                                     std::to_string(e.wcpage),
                                     e.pagecs,
                                     e.cookie,
                                     std::to_string(e.bm),
                                     e.ComName,
                                     e.ComLxr,
                                     e.ComZW,
                                     e.ComJYFW,
                                     e.ComTel,
                                     e.ComFax,
                                     e.ComAddress,
                                     e.ComPostCode,
                                     e.ComEmail,
                                     e.ComUrl,
                                     e.jj,
                                     e.commobile,
                                     std::to_string(e.PageIndex),
                                     std::to_string(e.refererbz)};
  fields.insert(fields.end(), e.cs.begin(), e.cs.end());
  return fields;
}

TEST(DemoSeed, ShippedSeedHoldsTheRowsTheToolPrints) {
  const std::string seed =
      store::ReadWholeFile(std::string(QORVANE_SOURCE_DIR) + "/data/seed/main-rows.sql");
  const std::string rows = std::string(kDemoSeedComment) + "\n" + DemoSeedSql(kDemoSeedPort);
  EXPECT_NE(seed.find(rows), std::string::npos)
      << "data/seed/main-rows.sql differs from `qorvane-demo-site --sql 8765`";
}

TEST(DemoSeed, StoredRowsLoadAsTheDemoEngines) {
  test::StoreFixture fixture;
  const store::Stores& stores = fixture.Stores();
  // The default install key is the one that LoadEngines is given here.
  const std::string key = store::InstallConfig{}.engineFieldKey;
  const DemoCategoryRow category = DemoCategory();

  store::Query row =
      stores.OpenMainQuery("select name, ParentID from dqb where id=?", {category.id});
  ASSERT_FALSE(row.Eof());
  EXPECT_EQ(row.Text("name"), category.name);
  EXPECT_EQ(row.Int("ParentID"), category.parentId);

  store::EngineSelection categoryList;
  categoryList.regionId = category.id;
  store::EngineSelection keywordList;
  keywordList.keywordList = true;
  // The region-category list and the keyword list are loaded separately, and together they must
  // cover every demo engine.
  std::vector<store::Engine> loaded = LoadEngines(stores, categoryList, key);
  for (store::Engine& engine : LoadEngines(stores, keywordList, key)) {
    loaded.push_back(std::move(engine));
  }
  std::map<int, store::Engine> byId;
  // emplace keeps the first engine with a given ID if both lists return it.
  for (store::Engine& engine : loaded) {
    byId.emplace(engine.ID, std::move(engine));
  }
  for (const store::Engine& engine : DemoEngines(kDemoSeedPort)) {
    ASSERT_TRUE(byId.contains(engine.ID)) << engine.ID;
    EXPECT_EQ(EngineFields(byId.at(engine.ID)), EngineFields(engine)) << engine.NAME;
  }
  for (const RegionCodeRow& code : DemoRegionCodes()) {
    // Each demo region code must also be found through the store lookup used when harvesting.
    EXPECT_EQ(harvest::GetRegionCode(stores, code.engineId, code.regionName), code.code);
  }
}

TEST(BenchSite, MakesFullCompanyPagesOfAboutTwelveKilobytes) {
  constexpr int kCompanies = 45;
  const std::vector<DemoPage> pages = GenerateBenchSite(kCompanies);
  // The site holds one page for each company plus its list pages, three of them for 45 companies.
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(kCompanies + BenchListPageCount(kCompanies)));
  EXPECT_EQ(BenchListPageCount(kCompanies), 3);
  // Two runs must produce equal pages, so the generator involves no randomness that varies between
  // runs.
  EXPECT_EQ(pages, GenerateBenchSite(kCompanies)) << "not deterministic";
  for (const DemoPage& page : pages) {
    if (page.path.starts_with("/bench/com/")) {
      // Company pages must be between 11 and 14 KiB.
      EXPECT_GT(page.body.size(), 11U * 1024) << page.path;
      EXPECT_LT(page.body.size(), 14U * 1024) << page.path;
    }
  }

  SiteUnderTest site(pages);
  // Every company is harvested exactly once, and none of the twelve text fields may be empty.
  const std::vector<ExpectedRecord> records = Harvest(BenchEngine(kPort, kCompanies), site);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kCompanies));
  for (const ExpectedRecord& record : records) {
    const harvest::Company& c = record.company;
    for (const std::string* field : {&c.name, &c.lxr, &c.zw, &c.jyfw, &c.tel, &c.fax, &c.mobile,
                                     &c.address, &c.postcode, &c.email, &c.url, &c.jj}) {
      EXPECT_FALSE(field->empty()) << Describe(record);
    }
  }
}

}  // namespace
}  // namespace qorvane::demo
