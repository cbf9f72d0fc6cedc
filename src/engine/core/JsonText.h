#pragma once
// The one way content, saves and settings files are turned into JSON documents. nlohmann's own
// parse throws several kinds of exception (a syntax error, a number no double can hold) and lets
// the last of two equal keys win silently; this reader reports each of those as the text's fault,
// with the line and column or the member's path, and never throws.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// False, with `error` saying where and why ("line 2, column 9: number overflow parsing '1e400'",
// "duplicate key \"hp\" in Enemys[3]"), when `text` is not exactly one JSON document whose objects
// each name a key once. `out` is left unchanged then.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
// The same, keeping members in the order they are written.
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error);

}  // namespace engine
