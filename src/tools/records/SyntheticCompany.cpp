/*
 * Turns a name code and a seeded random source into one synthetic directory record, and derives
 * engine names, engine domains and folder names from an index. The company name and host depend
 * only on the name code, which is decoded as a mixed-radix number over the city, character,
 * industry and suffix tables, so records sharing a code share a name. Every other field is drawn
 * from the random source in a fixed order. The table sizes and the order of draws together define
 * the output, so changing either changes every store a given seed makes.
 */
#include "tools/records/SyntheticCompany.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace qorvane::generator {
namespace {

struct City {
  std::string_view name;
  std::string_view province;  // the city itself for the four municipalities
  std::string_view areaCode;
  std::string_view postcode;  // first three digits
  std::string_view pinyin;
};

// Thirty cities. Name codes, engine indices and subfolder indices all select a city by a remainder
// modulo this size.
constexpr std::array<City, 30> kCities{{
    {"北京", "北京市", "010", "100", "bj"},      {"上海", "上海市", "021", "200", "sh"},
    {"天津", "天津市", "022", "300", "tj"},      {"重庆", "重庆市", "023", "400", "cq"},
    {"广州", "广东省", "020", "510", "gz"},      {"深圳", "广东省", "0755", "518", "sz"},
    {"东莞", "广东省", "0769", "523", "dg"},     {"佛山", "广东省", "0757", "528", "fs"},
    {"苏州", "江苏省", "0512", "215", "suzhou"}, {"无锡", "江苏省", "0510", "214", "wx"},
    {"南京", "江苏省", "025", "210", "nj"},      {"常州", "江苏省", "0519", "213", "cz"},
    {"杭州", "浙江省", "0571", "310", "hz"},     {"宁波", "浙江省", "0574", "315", "nb"},
    {"温州", "浙江省", "0577", "325", "wz"},     {"台州", "浙江省", "0576", "318", "tz"},
    {"济南", "山东省", "0531", "250", "jn"},     {"青岛", "山东省", "0532", "266", "qd"},
    {"郑州", "河南省", "0371", "450", "zz"},     {"武汉", "湖北省", "027", "430", "wh"},
    {"长沙", "湖南省", "0731", "410", "cs"},     {"成都", "四川省", "028", "610", "cd"},
    {"西安", "陕西省", "029", "710", "xa"},      {"沈阳", "辽宁省", "024", "110", "sy"},
    {"大连", "辽宁省", "0411", "116", "dl"},     {"厦门", "福建省", "0592", "361", "xm"},
    {"福州", "福建省", "0591", "350", "fz"},     {"泉州", "福建省", "0595", "362", "qz"},
    {"合肥", "安徽省", "0551", "230", "hf"},     {"石家庄", "河北省", "0311", "050", "sjz"},
}};

// The two characters of a trade name, each with its pinyin for host names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kFirstChars{{
    {"华", "hua"},   {"恒", "heng"},  {"金", "jin"},   {"宏", "hong"}, {"鑫", "xin"},
    {"东", "dong"},  {"永", "yong"},  {"兴", "xing"},  {"博", "bo"},   {"天", "tian"},
    {"盛", "sheng"}, {"瑞", "rui"},   {"嘉", "jia"},   {"德", "de"},   {"中", "zhong"},
    {"海", "hai"},   {"正", "zheng"}, {"长", "chang"}, {"明", "ming"}, {"同", "tong"},
    {"利", "li"},    {"汇", "hui"},   {"宇", "yu"},    {"凯", "kai"},  {"泰", "tai"},
    {"安", "an"},    {"联", "lian"},  {"信", "xin"},   {"富", "fu"},   {"顺", "shun"},
    {"启", "qi"},    {"精", "jing"},  {"万", "wan"},   {"鸿", "hong"}, {"景", "jing"},
    {"众", "zhong"}, {"合", "he"},    {"卓", "zhuo"},  {"新", "xin"},  {"佳", "jia"},
}};
// The sizes of these tables multiply into kNameCount, so resizing any of them changes the name
// every code maps to.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kSecondChars{{
    {"瑞", "rui"},   {"通", "tong"},   {"鼎", "ding"}, {"达", "da"},    {"源", "yuan"},
    {"方", "fang"},  {"泰", "tai"},    {"业", "ye"},   {"远", "yuan"},  {"成", "cheng"},
    {"丰", "feng"},  {"禾", "he"},     {"信", "xin"},  {"科", "ke"},    {"联", "lian"},
    {"辉", "hui"},   {"创", "chuang"}, {"民", "min"},  {"航", "hang"},  {"和", "he"},
    {"康", "kang"},  {"美", "mei"},    {"发", "fa"},   {"工", "gong"},  {"运", "yun"},
    {"诚", "cheng"}, {"力", "li"},     {"越", "yue"},  {"光", "guang"}, {"盛", "sheng"},
    {"华", "hua"},   {"祥", "xiang"},  {"隆", "long"}, {"昌", "chang"}, {"宝", "bao"},
    {"峰", "feng"},  {"林", "lin"},    {"森", "sen"},  {"晟", "sheng"}, {"益", "yi"},
}};

struct Industry {
  std::string_view name;
  std::string_view pinyin;
  std::array<std::string_view, 5> products;
};

constexpr std::array<Industry, 15> kIndustries{{
    {"机械", "jixie", {"数控机床", "轴承", "减速机", "齿轮", "液压件"}},
    {"电子", "dianzi", {"电子元器件", "电路板", "传感器", "连接器", "开关电源"}},
    {"化工", "huagong", {"涂料", "胶粘剂", "塑料原料", "工业助剂", "染料"}},
    {"纺织", "fangzhi", {"面料", "纱线", "家纺用品", "无纺布", "服装辅料"}},
    {"建材", "jiancai", {"瓷砖", "防水材料", "石材", "保温材料", "铝合金门窗"}},
    {"食品", "shipin", {"调味品", "休闲食品", "速冻食品", "饮料", "粮油"}},
    {"医疗器械", "yiliao", {"医用耗材", "康复器材", "检测试剂", "手术器械", "监护设备"}},
    {"包装", "baozhuang", {"纸箱", "塑料包装", "不干胶标签", "包装机械", "泡沫制品"}},
    {"五金", "wujin", {"紧固件", "五金工具", "门锁", "合页", "弹簧"}},
    {"物流", "wuliu", {"货运代理", "仓储服务", "冷链运输", "快递服务", "报关报检"}},
    {"汽车配件", "qipei", {"刹车片", "汽车灯具", "滤清器", "橡胶密封件", "汽车线束"}},
    {"环保", "huanbao", {"污水处理设备", "除尘设备", "环保工程", "水处理药剂", "废气治理"}},
    {"家具", "jiaju", {"办公家具", "实木家具", "沙发", "橱柜", "床垫"}},
    {"印刷", "yinshua", {"画册印刷", "包装印刷", "商务印刷", "印刷器材", "标签印刷"}},
    {"农业", "nongye", {"种子", "化肥", "农药", "农业机械", "饲料"}},
}};

constexpr std::array<std::string_view, 7> kSuffixes{
    "有限公司", "科技有限公司", "股份有限公司", "贸易有限公司", "制造有限公司", "实业有限公司",
    "厂"};

constexpr std::array<std::string_view, 40> kSurnames{
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱",
    "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯",
    "邓", "曹", "彭", "曾", "肖", "田", "董", "袁", "潘", "于", "蒋", "蔡"};
constexpr std::array<std::string_view, 40> kGivenChars{
    "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟",
    "涛", "明", "超", "秀", "霞", "平", "刚", "桂", "建", "国", "文", "华", "红", "玉",
    "兰", "志", "海", "波", "辉", "鹏", "宇", "晨", "欣", "婷", "浩", "琳"};
constexpr std::array<std::string_view, 10> kTitles{"总经理", "销售经理", "采购主管", "办公室主任",
                                                   "董事长", "经理",     "业务员",   "市场部经理",
                                                   "厂长",   "外贸专员"};
constexpr std::array<std::string_view, 8> kDistricts{"高新区", "经济开发区", "工业园区", "城南区",
                                                     "城北区", "新城区",     "开发区",   "滨江区"};
constexpr std::array<std::string_view, 15> kRoads{"人民", "解放", "建设", "中山", "长江",
                                                  "黄河", "迎宾", "工业", "科技", "创业",
                                                  "发展", "和平", "胜利", "新华", "文化"};
constexpr std::array<std::string_view, 3> kRoadKinds{"路", "大道", "街"};
constexpr std::array<std::string_view, 4> kMailboxes{"sales", "info", "service", "market"};
constexpr std::array<std::string_view, 6> kFolderNames{"重点客户", "潜在客户", "已合作客户",
                                                       "待回访",   "供应商",   "同行"};

// 30 × 40 × 40 × 15 × 7 = 5,040,000 distinct names; code n and code n + 5,040,000 give the same
// name.
constexpr std::uint64_t kNameCount = kCities.size() * kFirstChars.size() * kSecondChars.size() *
                                     kIndustries.size() * kSuffixes.size();
// Spreads consecutive codes over the whole table; coprime with kNameCount, so every code
// keeps a name of its own.
constexpr std::uint64_t kNameStride = 7919;

struct NameParts {
  const City* city;
  std::size_t first, second;
  const Industry* industry;
  std::string_view suffix;
};

NameParts PartsOf(std::uint64_t nameCode) {
  // The stride scatters consecutive codes, and the result is then read digit by digit, least
  // significant first: city, first character, second character, industry, suffix. Code 1 gives
  // 7919, so the city is 7919 % 30 = 29 (石家庄), then 263 % 40 = 23 (凯), 6 % 40 = 6 (泰), and 0 for
  // both industry and suffix. The name is 石家庄凯泰机械有限公司. Code 0 gives 北京华瑞机械有限公司.
  std::uint64_t k = (nameCode % kNameCount) * kNameStride % kNameCount;
  const auto take = [&k](std::size_t size) {
    const std::size_t part = k % size;
    k /= size;
    return part;
  };
  NameParts parts{};
  parts.city = &kCities[take(kCities.size())];
  parts.first = take(kFirstChars.size());
  parts.second = take(kSecondChars.size());
  parts.industry = &kIndustries[take(kIndustries.size())];
  parts.suffix = kSuffixes[take(kSuffixes.size())];
  return parts;
}

std::string CompanyName(const NameParts& parts) {
  return std::string(parts.city->name) + std::string(kFirstChars[parts.first].first) +
         std::string(kSecondChars[parts.second].first) + std::string(parts.industry->name) +
         std::string(parts.suffix);
}

template <typename Table>
auto Pick(SplitMix& random, const Table& table) -> decltype(table[0]) {
  return table[random.Below(table.size())];
}

std::string Digits(SplitMix& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) {
    // Each digit is drawn on its own, so leading zeros occur and the length is exactly count.
    digits += static_cast<char>('0' + random.Below(10));
  }
  return digits;
}

std::string BusinessScope(SplitMix& random, const Industry& industry) {
  // Two to four products, taken consecutively from a random start and wrapping round. In 机械 with
  // start 4 and count 3 the scope is 液压件、数控机床、轴承, followed by one of two endings.
  const std::size_t start = random.Below(industry.products.size());
  const std::size_t count = 2 + random.Below(3);
  std::string scope;
  for (std::size_t i = 0; i < count; ++i) {
    scope += (i == 0 ? "" : "、") +
             std::string(industry.products[(start + i) % industry.products.size()]);
  }
  return scope + (random.Chance(50) ? "的生产与销售" : "的研发、生产、销售及技术服务");
}

std::string Address(SplitMix& random, const City& city) {
  std::string address(city.province);
  // The provinces of the four municipalities begin with the city name, so 北京 gives 北京市… while 深圳
  // gives 广东省深圳市…. The comparison is on UTF-8 bytes.
  if (city.province.substr(0, city.name.size()) != city.name) {
    address += std::string(city.name) + "市";
  }
  address += std::string(Pick(random, kDistricts)) + std::string(Pick(random, kRoads)) +
             std::string(Pick(random, kRoadKinds)) + std::to_string(1 + random.Below(999)) + "号";
  // About 30% of addresses add a building from 1 to 20 and a room from 101 to 1600.
  if (random.Chance(30)) {
    address += std::to_string(1 + random.Below(20)) + "栋" +
               std::to_string(101 + random.Below(1500)) + "室";
  }
  return address;
}

std::string Introduction(SplitMix& random, const std::string& name, const City& city,
                         const std::string& scope) {
  // Founding years run from 1990 to 2023.
  std::string text = name + "成立于" + std::to_string(1990 + random.Below(34)) + "年，位于" +
                     std::string(city.name) + "，主要从事" + scope + "。";
  if (random.Chance(60)) {
    text += "公司现有员工" + std::to_string(20 + random.Below(980)) +
            "人，产品远销全国各地，部分出口欧美及东南亚市场。";
  }
  if (random.Chance(40)) {
    text += "本公司坚持“质量第一、信誉至上”的宗旨，竭诚欢迎新老客户来电洽谈合作。";
  }
  return text;
}

}  // namespace

// The draw order below (contact, title, scope, phone, fax, mobile, address, postcode, e-mail, URL,
// introduction) fixes which numbers each field gets, so reordering the draws changes every record
// a seed makes. Records sharing a name code share name and host but draw all other fields afresh.
SyntheticRecord MakeRecord(SplitMix& random, std::uint64_t nameCode, const std::string& siteDomain,
                           std::uint64_t pageNumber) {
  const NameParts parts = PartsOf(nameCode);
  const City& city = *parts.city;
  // The host joins the two characters' pinyin, the industry's pinyin and the code's last three
  // digits, so code 1 gives kaitaijixie1. It is used for both e-mail and URL.
  const std::string host = std::string(kFirstChars[parts.first].second) +
                           std::string(kSecondChars[parts.second].second) +
                           std::string(parts.industry->pinyin) + std::to_string(nameCode % 1000);
  SyntheticRecord record;
  record.name = CompanyName(parts);
  record.lxr = std::string(Pick(random, kSurnames)) + std::string(Pick(random, kGivenChars)) +
               (random.Chance(60) ? std::string(Pick(random, kGivenChars)) : "");
  record.zw = std::string(Pick(random, kTitles));
  record.jyfw = BusinessScope(random, *parts.industry);
  // Three-digit area codes get an 8 before seven drawn digits, while four-digit codes take the
  // seven digits alone: 010-8xxxxxxx but 0755-xxxxxxx.
  const std::string exchange = city.areaCode.size() == 3 ? "8" : "";
  record.tel = std::string(city.areaCode) + "-" + exchange + Digits(random, 7);
  // A fax is given for about 70% of records, a mobile for 80%, an e-mail for 75% and a URL for
  // 60%. Fields left empty are stored as NULL by the filler.
  if (random.Chance(70)) {
    record.fax = std::string(city.areaCode) + "-" + exchange + Digits(random, 7);
  }
  if (random.Chance(80)) {
    static constexpr std::array<std::string_view, 8> kMobilePrefixes{"139", "138", "137", "136",
                                                                     "135", "186", "158", "189"};
    // A three-digit prefix plus eight digits makes an eleven-digit mobile number.
    record.mobile = std::string(Pick(random, kMobilePrefixes)) + Digits(random, 8);
  }
  record.address = Address(random, city);
  // The city's three digits plus three drawn ones make a six-digit postcode.
  record.postcode = std::string(city.postcode) + Digits(random, 3);
  if (random.Chance(75)) {
    record.email = std::string(Pick(random, kMailboxes)) + "@" + host + ".com";
  }
  if (random.Chance(60)) {
    record.url = "http://www." + host + ".com/";
  }
  record.jj = Introduction(random, record.name, city, record.jyfw);
  // The source page is built from the engine's domain, the city pinyin and the page number the
  // filler passes in.
  record.notefrom = "http://www." + siteDomain + "/company/" + std::string(city.pinyin) + "/" +
                    std::to_string(pageNumber) + ".html";
  return record;
}

std::string EngineName(std::uint64_t index) {
  // The city varies fastest and the industry changes every 30 indices, so combinations repeat
  // after 450 engines; the trailing index + 1 keeps the names apart. Index 0 gives 北京机械企业名录·1, and
  // index 31 gives 上海电子企业名录·32.
  const City& city = kCities[index % kCities.size()];
  const Industry& industry = kIndustries[(index / kCities.size()) % kIndustries.size()];
  return std::string(city.name) + std::string(industry.name) + "企业名录·" +
         std::to_string(index + 1);
}

std::string EngineDomain(std::uint64_t index) {
  // Uses the same city and industry choice as EngineName, in pinyin: index 0 gives bjjixie1.cn,
  // and index 31 gives shdianzi32.cn.
  const City& city = kCities[index % kCities.size()];
  const Industry& industry = kIndustries[(index / kCities.size()) % kIndustries.size()];
  return std::string(city.pinyin) + std::string(industry.pinyin) + std::to_string(index + 1) +
         ".cn";
}

std::string FolderName(std::uint64_t index, bool topLevel) {
  // Top-level folders take the six fixed names in turn. Subfolders are named after a city, so
  // index 0 gives 北京客户.
  if (topLevel) {
    return std::string(kFolderNames[index % kFolderNames.size()]);
  }
  return std::string(kCities[index % kCities.size()].name) + "客户";
}

}  // namespace qorvane::generator
