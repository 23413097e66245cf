/*
 * Resolves a link against a page address by the rules for relative references. The link and the
 * base are each split into a Reference whose string views point into the caller's texts.
 * ResolveUrl then picks the authority, path and query by the link's form, removes dot segments and
 * joins the parts under the base's scheme.
 */
#include "harvest/address/UrlResolution.h"

#include <optional>

#include "harvest/address/UrlScheme.h"

namespace qorvane::harvest {
namespace {

struct Reference {
  std::string_view scheme;  // without its ":"; empty when none
  std::optional<std::string_view> authority;
  std::string_view path;
  std::optional<std::string_view> query;     // without its "?"
  std::optional<std::string_view> fragment;  // without its "#"
};

// Splits off the query and the fragment; what stays in front is returned.
std::string_view SplitTail(std::string_view text, Reference& parts) {
  // The fragment is cut first, so a "?" inside it stays in the fragment: "a#b?c" has fragment
  // "b?c" and no query.
  const std::size_t hash = text.find('#');
  if (hash != std::string_view::npos) {
    parts.fragment = text.substr(hash + 1);
    text = text.substr(0, hash);
  }
  const std::size_t question = text.find('?');
  if (question != std::string_view::npos) {
    parts.query = text.substr(question + 1);
    text = text.substr(0, question);
  }
  return text;
}

std::string_view SplitAuthority(std::string_view text, Reference& parts) {
  const std::size_t end = text.find('/');
  // Without a "/", the whole text is the authority and the path is empty: "a.com" gives authority
  // "a.com" and path "".
  parts.authority = text.substr(0, end);
  return end == std::string_view::npos ? std::string_view() : text.substr(end);
}

// A link: "//host..." names a host, everything else is a path with query and fragment.
Reference ParseLink(std::string_view link) {
  Reference parts;
  link = SplitTail(link, parts);
  // Example: "//cdn.com/x.js" gives authority "cdn.com" and path "/x.js".
  parts.path = link.starts_with("//") ? SplitAuthority(link.substr(2), parts) : link;
  return parts;
}

// A page address: "scheme://host/path?query#fragment", or "host/path..." without a scheme.
Reference ParseBase(std::string_view base) {
  Reference parts;
  base = SplitTail(base, parts);
  const std::size_t separator = base.find("://");
  if (separator != std::string_view::npos && base.find('/') > separator) {
    parts.scheme = base.substr(0, separator);
    base = base.substr(separator + 3);
  }
  parts.path = SplitAuthority(base, parts);
  return parts;
}

// "." and ".." segments taken out of a path; ".." never climbs above the root.
std::string RemoveDotSegments(std::string_view path) {
  std::string output;
  while (!path.empty()) {
    // Leading "../" and "./" of a relative path are dropped.
    if (path.starts_with("../")) {
      path.remove_prefix(3);
    } else if (path.starts_with("./") || path.starts_with("/./")) {
      path.remove_prefix(2);
    } else if (path == "/.") {
      path = "/";
    } else if (path.starts_with("/../") || path == "/..") {
      // "/.." removes the last output segment; on an empty output nothing is removed, so the root
      // is never passed.
      path = path.size() == 3 ? "/" : path.substr(3);
      const std::size_t last = output.rfind('/');
      output.erase(last == std::string::npos ? 0 : last);
    } else if (path == "." || path == "..") {
      path = {};
    } else {
      // Otherwise one segment, with its leading "/", moves to output; the search starts at 1 to
      // pass that slash. Example: "/a/b/../c/./d" gives "/a/c/d".
      const std::size_t next = path.find('/', 1);
      const std::size_t length = next == std::string_view::npos ? path.size() : next;
      output.append(path.substr(0, length));
      path.remove_prefix(length);
    }
  }
  return output;
}

std::string MergePaths(const Reference& base, std::string_view relative) {
  if (base.authority && base.path.empty()) {
    return "/" + std::string(relative);
  }
  const std::size_t slash = base.path.rfind('/');
  // The base path up to its last "/" is kept: "/d/p.htm" and "x" give "/d/x"; a base path without
  // "/" adds nothing.
  const std::string_view directory =
      slash == std::string_view::npos ? std::string_view() : base.path.substr(0, slash + 1);
  return std::string(directory) + std::string(relative);
}

}  // namespace

std::string ResolveUrl(std::string_view base, std::string_view link) {
  // An absolute address of any scheme stands as written; the fetch decides what it requests.
  if (HasUrlScheme(link)) {
    return std::string(link);
  }
  const Reference from = ParseBase(base);
  const Reference relative = ParseLink(link);
  // These defaults, the base's authority and the link's query, are overridden by the cases below.
  std::optional<std::string_view> authority = from.authority;
  std::optional<std::string_view> query = relative.query;
  std::string path;
  if (relative.authority) {
    authority = relative.authority;
    path = RemoveDotSegments(relative.path);
  } else if (relative.path.empty()) {
    path = std::string(from.path);
    query = relative.query ? relative.query : from.query;
  } else if (relative.path.starts_with('/')) {
    path = RemoveDotSegments(relative.path);
  } else {
    path = RemoveDotSegments(MergePaths(from, relative.path));
  }

  std::string resolved;
  // A base without a scheme yields a result without one.
  if (!from.scheme.empty()) {
    resolved.append(from.scheme).append("://");
  }
  resolved.append(authority.value_or(std::string_view())).append(path);
  if (query) {
    resolved.append("?").append(*query);
  }
  // Only the link's fragment is ever kept; the base's fragment is always dropped.
  if (relative.fragment) {
    resolved.append("#").append(*relative.fragment);
  }
  return resolved;
}

}  // namespace qorvane::harvest
