#pragma once

#include <string>
#include <string_view>

#include "harvest/fetch/FetchedPage.h"

namespace qorvane::harvest {

// The one place a fetched page's bytes become program text, by the engine's encoding bm
// (store::EngineEncoding): UTF-8 pages are kept as they are (invalid sequences become
// U+FFFD), GBK pages and every unknown value are read as CP936, and an automatic engine's
// page is read as DecidePageEncoding finds it from its Content-Type, meta declaration or bytes.
std::string DecodeFetchedPage(const FetchedPage& page, int bm);

// The same for bytes that came without their Content-Type: an automatic engine's page is
// decided from its meta declaration or bytes.
std::string DecodePage(std::string_view bytes, int bm);

}  // namespace qorvane::harvest
