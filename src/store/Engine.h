#pragma once

// The in-memory engine record, loaded from one row of table engine.

#include <array>
#include <string>

namespace qorvane::store {

// Search state zt of an engine.
enum EngineState : int {
  kStateWaiting = 0,    // "待搜索"
  kStateSearching = 1,  // "搜索中"
  kStatePaused = 2,     // "搜索暂停"
  kStateFinished = 3,   // "搜索完成"
};

// Site encoding bm of an engine ("网站编码"): how its pages are read. Older programs read
// every value but kEncodingUtf8 as GBK.
enum EngineEncoding : int {
  kEncodingGbk = 0,   // "简体中文": CP936
  kEncodingUtf8 = 1,  // "UTF-8"
  kEncodingAuto = 2,  // "自动": decided for each page from its Content-Type, meta or bytes
};

// bm as one of the three choices; any other value reads as GBK, as the page decoding does.
constexpr EngineEncoding KnownEncoding(int bm) {
  return bm == kEncodingUtf8 || bm == kEncodingAuto ? static_cast<EngineEncoding>(bm)
                                                    : kEncodingGbk;
}

struct Engine {
  int ID = 0;
  std::string NAME;
  std::string TABLETEMPLATE;
  std::string tableurl;
  int PAGECOUNT = 0;
  int HY = 0;
  int DQ = 0;
  int zt = kStateWaiting;
  int resultcount = 0;
  int wxresult = 0;
  int wcpage = 0;
  std::string pagecs;  // keyword-list engines only
  std::string cookie;
  int bm = kEncodingGbk;
  // Field templates, deciphered (ComName) and unescaped.
  std::string ComName;
  std::string ComLxr;
  std::string ComZW;
  std::string ComJYFW;
  std::string ComTel;
  std::string ComFax;
  std::string ComAddress;
  std::string ComPostCode;
  std::string ComEmail;
  std::string ComUrl;
  std::string jj;
  std::string commobile;
  std::array<std::string, 8> cs;  // cs1 .. cs8
  int PageIndex = 0;
  bool refererbz = false;

  bool operator==(const Engine&) const = default;
};

}  // namespace qorvane::store
