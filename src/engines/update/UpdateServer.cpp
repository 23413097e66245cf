/*
 * Builds the update server's resource addresses by joining fixed paths, some holding the product
 * code or an engine identity, below the server address through harvest::PageBelow. It also decides
 * whether an engine identity may be used as part of a local file name.
 */
#include "engines/update/UpdateServer.h"

#include <algorithm>

#include "harvest/address/UrlParts.h"

namespace qorvane::engines {
namespace {

constexpr std::size_t kMaxIdentity = 64;

std::string Below(const UpdateServer& server, std::string_view path) {
  return harvest::PageBelow(server.address, path);
}

}  // namespace

bool NamesUpdateServer(const UpdateServer& server) {
  return harvest::NamesServer(server.address);
}

std::string NewFeaturesPageAddress(const UpdateServer& server) {
  return Below(server, "/vantrel/newver.txt");
}

std::string VersionPageAddress(const UpdateServer& server) {
  return Below(server, "/update/getver.asp?soft=" + server.productCode);
}

std::string UpdateListAddress(const UpdateServer& server) {
  return Below(server, "/update/EngineXML/" + server.productCode + "Update.txt");
}

std::string EngineFileAddress(const UpdateServer& server, std::string_view identity) {
  return Below(server, "/update/EngineXML/" + std::string(identity) + ".xml");
}

std::string LocalUpdateListName(const UpdateServer& server) {
  return server.productCode + "Update.ini";
}

bool IsPlainIdentity(std::string_view identity) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  };
  // An empty identity and one over 64 bytes are refused before any character is looked at. A byte
  // outside ASCII, such as one half of a two-byte character, fails the lambda and so refuses the
  // whole identity.
  return !identity.empty() && identity.size() <= kMaxIdentity &&
         std::ranges::all_of(identity, plain);
}

}  // namespace qorvane::engines
