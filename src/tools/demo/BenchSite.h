#pragma once

// A large generated GB2312 directory for benchmarks: list pages of 20 links each and
// company pages of about 12 KB (navigation boilerplate and all twelve fields), under
// /bench/list_N.htm and /bench/com/N.htm. Deterministic and quick to make.

#include <vector>

#include "store/Engine.h"
#include "tools/demo/DemoPage.h"

namespace qorvane::demo {

inline constexpr int kBenchLinksPerList = 20;

int BenchListPageCount(int companies);

std::vector<DemoPage> GenerateBenchSite(int companies);

// An engine with all twelve field templates that harvests the bench site of that size.
store::Engine BenchEngine(int port, int companies);

}  // namespace qorvane::demo
