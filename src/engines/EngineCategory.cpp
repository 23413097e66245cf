/*
 * Maps a category tree node to an engine category: an industry node fills hy, a node of any other
 * kind fills dq.
 */
#include "engines/EngineCategory.h"

namespace qorvane::engines {

EngineCategory CategoryOfNode(const store::CategoryRecord& node) {
  if (node.CategoryKind == store::kKindIndustry) {
    return {node.id, 0};
  }
  return {0, node.id};
}

}  // namespace qorvane::engines
