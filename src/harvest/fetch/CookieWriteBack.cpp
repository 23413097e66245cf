/*
 * The shared marker's destructor writes pending cookies once the last options copy holding it is
 * gone.
 */
#include "harvest/fetch/CookieWriteBack.h"

#include "harvest/fetch/CurlRuntime.h"

namespace qorvane::harvest {

CookieWriteBack::CookieWriteBack() : lastCopy_(std::make_shared<const OnLastCopy>()) {}

CookieWriteBack::OnLastCopy::~OnLastCopy() {
  CurlRuntime::WritePendingCookies();
}

}  // namespace qorvane::harvest
