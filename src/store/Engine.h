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
  int bm = 0;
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
