#pragma once

// Where the update server keeps its resources, below the installation's server address.

#include <string>
#include <string_view>

namespace qorvane::engines {

struct UpdateServer {
  std::string address;      // "http://host[:port]/" or "https://...", with or without a final "/"
  std::string productCode;  // in the paths of the version page and the update list
};

// False for an address whose host lies in the reserved domain "invalid", which names no
// server: the shipped installation asks nobody until it is given a server.
bool NamesUpdateServer(const UpdateServer& server);

// The version page, holding the release date and the engine-data time.
// The page of the newest version's features, which a new-version notification opens.
std::string NewFeaturesPageAddress(const UpdateServer& server);
std::string VersionPageAddress(const UpdateServer& server);
// The update list: one INI section per engine file.
std::string UpdateListAddress(const UpdateServer& server);
// One engine's XML file.
std::string EngineFileAddress(const UpdateServer& server, std::string_view identity);

// The update list's name in the local "update/" folder.
std::string LocalUpdateListName(const UpdateServer& server);

// True for an engine identity that can name a local file: 1 to 64 ASCII letters, digits, "-"
// and "_". Identities come from the server, so nothing else may reach a file name.
bool IsPlainIdentity(std::string_view identity);

}  // namespace qorvane::engines
