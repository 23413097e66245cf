/*
 * Builds a fictional company from a number alone. The number's absolute value steps through fixed
 * pools of cities, brands, industries, names and titles, and simple arithmetic on it yields the
 * phone, mobile, postcode, house number, year and capital. The same number always gives the same
 * company, so generated sites and their expected results can be made again. Remainders of the
 * number leave some fields empty or vary them: there is no fax when n % 6 == 2, no home page when
 * n % 4 == 3, and a numeric mailbox when n % 9 == 4.
 */
#include "tools/demo/DemoCompany.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qorvane::demo {
namespace {

// The area code starts the phone and fax numbers, and the postcode prefix gets three more digits.
struct City {
  std::string_view province;  // empty for the municipalities
  std::string_view city;
  std::string_view areaCode;
  std::string_view postcodePrefix;
  std::string_view district;
  std::string_view street;
};

constexpr std::array<City, 16> kCities = {{
    {"湖南省", "长沙", "0731", "410", "雨花区", "环保中路"},
    {"广东省", "深圳", "0755", "518", "南山区", "科技园南路"},
    {"浙江省", "杭州", "0571", "310", "西湖区", "文三路"},
    {"江苏省", "苏州", "0512", "215", "吴中区", "东吴北路"},
    {"山东省", "青岛", "0532", "266", "黄岛区", "长江中路"},
    {"河北省", "石家庄", "0311", "050", "裕华区", "槐安东路"},
    {"湖北省", "武汉", "027", "430", "洪山区", "珞喻路"},
    {"四川省", "成都", "028", "610", "武侯区", "科华北路"},
    {"福建省", "厦门", "0592", "361", "思明区", "湖滨南路"},
    {"辽宁省", "沈阳", "024", "110", "铁西区", "北二西路"},
    {"河南省", "郑州", "0371", "450", "金水区", "花园路"},
    {"安徽省", "合肥", "0551", "230", "蜀山区", "长江西路"},
    {"", "北京", "010", "100", "海淀区", "中关村大街"},
    {"", "上海", "021", "200", "闵行区", "春东路"},
    {"", "天津", "022", "300", "西青区", "海泰发展大道"},
    {"陕西省", "西安", "029", "710", "雁塔区", "高新路"},
}};

struct Brand {
  std::string_view word;
  std::string_view pinyin;
};

constexpr std::array<Brand, 30> kBrands = {{
    {"恒远", "hengyuan"},   {"华信", "huaxin"},    {"金盛", "jinsheng"},   {"宏达", "hongda"},
    {"永泰", "yongtai"},    {"鑫源", "xinyuan"},   {"天成", "tiancheng"},  {"博远", "boyuan"},
    {"瑞丰", "ruifeng"},    {"海纳", "haina"},     {"正泰", "zhengtai"},   {"万通", "wantong"},
    {"新华", "xinhua"},     {"远航", "yuanhang"},  {"中科", "zhongke"},    {"东方", "dongfang"},
    {"长城", "changcheng"}, {"国泰", "guotai"},    {"明达", "mingda"},     {"嘉诚", "jiacheng"},
    {"汇通", "huitong"},    {"盛世", "shengshi"},  {"德润", "derun"},      {"佳禾", "jiahe"},
    {"三友", "sanyou"},     {"广源", "guangyuan"}, {"同创", "tongchuang"}, {"立信", "lixin"},
    {"精工", "jinggong"},   {"联合", "lianhe"},
}};

struct Industry {
  std::string_view word;
  std::string_view abbreviation;  // of the word in pinyin, for the mail domain
  std::string_view products;
  std::string_view kind;
};

constexpr std::array<Industry, 10> kIndustries = {{
    {"机械设备", "jxsb", "数控机床、液压机、机床配件", "生产型企业"},
    {"电子科技", "dzkj", "开关电源、LED驱动电源、电子元器件", "高新技术企业"},
    {"纺织品", "fzp", "棉纱、坯布、家纺面料", "生产型企业"},
    {"化工", "hg", "水性涂料、工业胶粘剂、助剂", "集研发、生产、销售于一体的企业"},
    {"建材", "jc", "石膏板、轻钢龙骨、保温材料", "生产型企业"},
    {"食品", "sp", "休闲食品、糕点、调味品", "食品加工企业"},
    {"塑料制品", "slzp", "注塑件、塑料周转箱、PE薄膜", "生产型企业"},
    {"五金制品", "wjzp", "门窗五金、紧固件、五金工具", "生产型企业"},
    {"印刷包装", "ysbz", "彩盒、纸箱、不干胶标签", "印刷包装企业"},
    {"医疗器械", "ylqx", "医用敷料、一次性注射器、康复器材", "医疗器械生产企业"},
}};

constexpr std::array<Industry, 5> kMachinery = {{
    {"重型机械", "zxjx", "破碎机、球磨机、振动筛", "重型机械制造企业"},
    {"农业机械", "nyjx", "拖拉机配件、收割机、旋耕机", "农机制造企业"},
    {"包装机械", "bzjx", "灌装机、封口机、贴标机", "包装机械制造企业"},
    {"工程机械", "gcjx", "挖掘机配件、液压油缸、工程机械维修", "工程机械服务企业"},
    {"机械制造", "jxzz", "齿轮箱、减速机、传动配件", "机械加工企业"},
}};

constexpr std::array<std::string_view, 20> kSurnames = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴",   "周",
    "徐", "孙", "马", "朱", "胡", "郭", "何", "林", "欧阳", "高",
};

struct GivenName {
  std::string_view name;
  bool female;
};

constexpr std::array<GivenName, 20> kGivenNames = {{
    {"建国", false}, {"海涛", false}, {"丽娟", true},  {"志强", false}, {"晓明", false},
    {"秀英", true},  {"伟", false},   {"静", true},    {"军", false},   {"敏", true},
    {"春梅", true},  {"国华", false}, {"文斌", false}, {"丹", true},    {"立新", false},
    {"红霞", true},  {"永刚", false}, {"雪梅", true},  {"俊杰", false}, {"桂兰", true},
}};

constexpr std::array<std::string_view, 8> kTitles = {
    "总经理", "销售经理", "业务经理", "董事长", "市场部经理", "办公室主任", "外贸部主管", "厂长",
};

constexpr std::array<std::string_view, 10> kMobilePrefixes = {
    "139", "138", "137", "135", "136", "158", "159", "186", "188", "150",
};

constexpr std::array<std::string_view, 6> kMailboxes = {
    "sales", "info", "service", "market", "admin", "contact",
};

// The same closing sentences end every company profile.
constexpr std::string_view kProfileClosing =
    "。公司拥有先进的生产设备和完善的质量管理体系，已通过ISO9001质量体系认证，"
    "产品畅销全国二十多个省市。公司秉承“诚信为本、质量第一”的经营理念，"
    "竭诚欢迎各界朋友来电洽谈合作。";

// Wraps the index onto the pool. The indexes used here are never negative, because they come from
// an absolute value.
template <typename T, std::size_t N>
const T& Pick(const std::array<T, N>& pool, long long index) {
  return pool[static_cast<std::size_t>(index % static_cast<long long>(N))];
}

// Zero-padded to width. A value with more digits is written whole, not cut.
std::string Digits(long long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
  return buffer;
}

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) {
    text += part;
  }
  return text;
}

}  // namespace

DemoCompany MakeDemoCompany(int number, Trade trade) {
  // Each pool is stepped differently, so neighbouring numbers differ in every field and the
  // brand repeats only with another industry and city.
  const long long n = std::llabs(static_cast<long long>(number));
  // Grows by one every 30 numbers, the size of the brand pool, and shifts the city and industry
  // picks for each repeat of a brand.
  const long long round = n / static_cast<long long>(kBrands.size());
  const City& city = Pick(kCities, n * 7 + round * 5);
  const Brand& brand = Pick(kBrands, n);
  const Industry& industry =
      trade == Trade::kMachinery ? Pick(kMachinery, n + round) : Pick(kIndustries, n * 3 + round);
  const GivenName& given = Pick(kGivenNames, n * 7 + 3);
  const std::string domain = Cat({brand.pinyin, industry.abbreviation, ".test"});
  const std::string cityName = Cat({city.city, "市"});

  DemoCompany company;
  // Worked example for number 1 (n = 1, round = 0): city 7 is 成都, brand 1 is 华信 and industry 3 is
  // 化工. 1 % 5 is not 4, so the name is 成都华信化工有限公司.
  company.name =
      Cat({city.city, brand.word, industry.word, n % 5 == 4 ? "股份有限公司" : "有限公司"});
  // For number 1, surname index 3 is 刘 and given name index 10 is 春梅, marked female, giving 刘春梅
  // 女士.
  company.lxr = Cat({Pick(kSurnames, n * 3), given.name, " ", given.female ? "女士" : "先生"});
  company.zw = Pick(kTitles, n);
  company.jyfw = industry.products;
  // Always eight digits, from 60000000 to 89999999. For number 1, (7919 + 1234) % 30000000 = 9153
  // gives 028-60009153.
  const long long line = 60000000 + (n * 7919 + 1234) % 30000000;
  company.tel = Cat({city.areaCode, "-", Digits(line, 8)});
  if (n % 6 != 2) {
    // The fax is the next line number, e.g. 028-60009154 for number 1.
    company.fax = Cat({city.areaCode, "-", Digits(line + 1, 8)});
  }
  // The prefix plus eight zero-padded digits makes 11 digits. Number 1 gives 138 and 00110407.
  company.mobile = Cat({Pick(kMobilePrefixes, n), Digits((n * 104729 + 5678) % 100000000, 8)});
  // Municipalities have an empty province, so their address starts with the city. The house number
  // runs from 8 to 307.
  company.address = Cat({city.province, cityName, city.district, city.street,
                         std::to_string(8 + (n * 37) % 300), "号"});
  // The prefix plus three padded digits makes six. Number 1 gives 610 and 017, so 610017.
  company.postcode = Cat({city.postcodePrefix, Digits((n * 17) % 100, 3)});
  // Number 1 takes mailbox 1, info, at huaxinhg.test. Numbers such as 4, 13 and 22 get a
  // nine-digit numeric mailbox at example.com instead.
  company.email = n % 9 == 4
                      ? Cat({std::to_string(100000000 + (n * 7654321) % 800000000), "@example.com"})
                      : Cat({Pick(kMailboxes, n), "@", domain});
  if (n % 4 != 3) {
    company.url = Cat({"http://www.", domain});
  }
  // The founding year runs from 1995 to 2019, and the profile repeats the city, district and
  // products of the other fields.
  company.jj = Cat({company.name, "成立于", std::to_string(1995 + n % 25), "年，位于", cityName,
                    city.district, "，是一家专业从事", industry.products, "的", industry.kind,
                    kProfileClosing});
  // Runs from 50 to 999, followed by 万元人民币.
  company.capital = Cat({std::to_string(50 + (n * 130) % 950), "万元人民币"});
  return company;
}

}  // namespace qorvane::demo
