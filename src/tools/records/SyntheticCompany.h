#pragma once

// Company records that look like harvested ones: Chinese names, people, addresses, business
// lines, numbers and addresses of the net, each as long as a real one, stored whole.

#include <cstdint>
#include <string>

#include "tools/records/SplitMix.h"

namespace qorvane::generator {

struct SyntheticRecord {
  std::string name, lxr, zw, jyfw, tel, mobile, fax, address, postcode, email, url, jj, notefrom;
};

// A record of the company nameCode (codes below 5,040,000 name different companies), found
// on the site of siteDomain as its page number pageNumber (which makes the source address
// unique).
SyntheticRecord MakeRecord(SplitMix& random, std::uint64_t nameCode, const std::string& siteDomain,
                           std::uint64_t pageNumber);

// An engine's caption and its site's host name, for engine number index.
std::string EngineName(std::uint64_t index);
std::string EngineDomain(std::uint64_t index);

// Captions of favourites folders: the top-level ones and, under them, by region.
std::string FolderName(std::uint64_t index, bool topLevel);

}  // namespace qorvane::generator
