#pragma once

#include "store/CategoryTree.h"

namespace qorvane::engines {

// The category new, imported and pasted engines are put in: an industry node gives hy, a
// node of any other kind gives dq.
struct EngineCategory {
  int hy = 0;
  int dq = 0;

  // False for the region and industry roots (id 0): no engine is put there.
  bool IsSet() const { return hy != 0 || dq != 0; }
};

EngineCategory CategoryOfNode(const store::CategoryRecord& node);

}  // namespace qorvane::engines
