#pragma once

#include <memory>

namespace qorvane::harvest {

// Shared by every copy of the fetch options it sits in. When the last copy goes (the search
// that holds them has ended), the cookies the cookie files do not hold yet are written.
class CookieWriteBack {
 public:
  CookieWriteBack();

 private:
  struct OnLastCopy {
    OnLastCopy() = default;
    OnLastCopy(const OnLastCopy&) = delete;
    OnLastCopy& operator=(const OnLastCopy&) = delete;
    ~OnLastCopy();
  };
  std::shared_ptr<const OnLastCopy> lastCopy_;
};

}  // namespace qorvane::harvest
