/*
 * Converts page bytes to UTF-8, resolving an automatic engine encoding with DecidePageEncoding;
 * any bm other than kEncodingUtf8 is read as CP936.
 */
#include "harvest/fetch/PageText.h"

#include "base/Cp936.h"
#include "harvest/fetch/PageEncoding.h"
#include "store/Engine.h"

namespace qorvane::harvest {
namespace {

std::string Decode(std::string_view contentType, std::string_view bytes, int bm) {
  if (bm == store::kEncodingAuto) {
    bm = DecidePageEncoding(contentType, bytes).bm;
  }
  return bm == store::kEncodingUtf8 ? text::SanitizeUtf8(bytes) : text::Cp936ToUtf8(bytes);
}

}  // namespace

std::string DecodeFetchedPage(const FetchedPage& page, int bm) {
  return Decode(page.contentType, page.body, bm);
}

std::string DecodePage(std::string_view bytes, int bm) {
  // Without a Content-Type, an automatic decision rests on the meta tag and the bytes.
  return Decode({}, bytes, bm);
}

}  // namespace qorvane::harvest
