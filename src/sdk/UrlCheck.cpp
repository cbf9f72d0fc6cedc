/*
 * Splits addresses by hand, with no network use. UrlProblem builds on UrlScheme and returns the
 * first reason to refuse: empty, bad character, scheme, then host. UrlForLog does its own
 * splitting, so it also handles addresses that were refused.
 */
#include "sdk/UrlCheck.h"

#include <cctype>

namespace sdk {

std::string UrlScheme(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    // Without the cast, bytes above 0x7f could reach the cctype calls as negative values, which is
    // undefined behaviour.
    unsigned char c = static_cast<unsigned char>(url[i]);
    bool valid = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!valid) return {};
    scheme.push_back(static_cast<char>(std::tolower(c)));
  }
  return scheme;
}

std::string UrlProblem(std::string_view url, std::initializer_list<std::string_view> schemes) {
  if (url.empty()) return "the address is empty";
  for (char ch : url) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return "the address contains a space or a control character";
  }
  std::string scheme = UrlScheme(url);
  bool allowed = false;
  std::string list;
  for (std::string_view s : schemes) {
    if (scheme == s) allowed = true;
    if (!list.empty()) list += ", ";
    list += s;
  }
  if (!allowed) return "only " + list + " addresses are accepted";
  // Lower-casing keeps the length, so the scheme's size plus one for the colon also fits the
  // original text.
  std::string_view rest = url.substr(scheme.size() + 1);
  bool hierarchical = scheme == "http" || scheme == "https";
  if (hierarchical) {
    if (!rest.starts_with("//")) return "the address has no host";
    rest.remove_prefix(2);
    size_t hostEnd = rest.find_first_of("/?#");
    if (rest.substr(0, hostEnd).empty()) return "the address has no host";
  } else if (rest.empty()) {
    return "the address has nothing after its scheme";
  }
  return {};
}

std::string UrlForLog(std::string_view url) {
  size_t cut = url.find_first_of("?#");
  std::string shown(url.substr(0, cut));
  size_t authority = shown.find("//");
  if (authority != std::string::npos) {
    size_t hostStart = authority + 2;
    size_t hostEnd = shown.find('/', hostStart);
    size_t at = shown.rfind('@', hostEnd == std::string::npos ? shown.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart) shown.erase(hostStart, at + 1 - hostStart);
  }
  // One address, one log line.
  for (char& ch : shown)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
  return shown;
}

}  // namespace sdk
