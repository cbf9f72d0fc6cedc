#pragma once
// Checks on addresses handed to the network and the browser: which scheme they use and whether
// they carry characters no valid address has. Reads no content and posts nothing.

#include <initializer_list>
#include <string>
#include <string_view>

namespace sdk {

// Lower-case scheme of `url` ("https" for "HTTPS://a"), or empty when it has none.
std::string UrlScheme(std::string_view url);

// Empty when `url` has one of `schemes`, something after the scheme, and no spaces or control
// characters; otherwise the reason it is refused, for the caller's message.
std::string UrlProblem(std::string_view url, std::initializer_list<std::string_view> schemes);

// `url` without user info, query or fragment (those parts can carry tokens) and with control
// characters replaced, for log lines.
std::string UrlForLog(std::string_view url);

}  // namespace sdk
