#pragma once

// The engine clipboard: copying remembers an engine's id (EngineCopySlot, -1 when empty);
// pasting reads that engine from the store and appends a new engine made from it.

#include <optional>

#include "engines/EngineCategory.h"
#include "store/Stores.h"

namespace qorvane::engines {

inline constexpr int kEmptyCopySlot = -1;

// Appends a copy of engine copySlot to the category as a keyword engine (keywordPage) or a
// category engine, and returns its id. Name, addresses, list template, field templates
// (ComName still enciphered), indexurl and the plid/plurl/plvalue group are copied; the
// keyword page copies pagecs and sets pagecount 0, the category page copies pagecount and
// leaves pagecs empty. note, cookie, bm, refererbz, the extra fields and the search progress
// start empty. Nothing happens (nullopt) when the slot is empty, the category is not set or
// the copied engine no longer exists.
std::optional<int> PasteEngine(const store::Stores& stores, int copySlot,
                               const EngineCategory& category, bool keywordPage);

}  // namespace qorvane::engines
