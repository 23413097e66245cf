#pragma once

// The template tester's page: fetched by the internet library or by the socket method (with
// the page's directory as referer), then decoded into program text.

#include <string>

#include "harvest/fetch/FetchOptions.h"

namespace qorvane::engines {

enum class TestFetchMethod { Library, Socket };

// The page as program text, decoded by bm as an engine of that encoding reads it (an automatic
// one by what the page itself says); empty when it cannot be fetched (a page that fails is
// empty text to the tester).
std::string FetchTestPage(const std::string& address, TestFetchMethod method, int bm,
                          harvest::FetchOptions options);

}  // namespace qorvane::engines
