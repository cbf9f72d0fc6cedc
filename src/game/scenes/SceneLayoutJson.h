#pragma once
// Readers the scene layout files share: the file and its JSON object, vectors, colours, point
// lists and required objects or arrays, each reporting the member at fault in `issues`.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/data/ContentIssue.h"

namespace scene_json {

// `file`'s text; false, reported against the file, when it cannot be read.
bool ReadFile(const std::filesystem::path& file, std::string& text, ContentIssues& issues);
// `text` as a JSON object; a discarded value, reported against the file, when it is not one.
nlohmann::json ParseObject(std::string_view text, std::string_view fileName, ContentIssues& issues);
// Names `fileName` on every issue from index `before` on; true when there were none.
bool Finish(std::string_view fileName, size_t before, ContentIssues& issues);

void ReadVec3(const nlohmann::json& obj, std::string_view key, std::string_view path, engine::Vector3& out,
              ContentIssues* issues, bool required = false);
void ReadVec2(const nlohmann::json& obj, std::string_view key, std::string_view path, engine::Vector2& out,
              ContentIssues* issues);
void ReadColor(const nlohmann::json& obj, std::string_view key, std::string_view path, engine::Color& out,
               ContentIssues* issues);
// `nonEmpty`: the member is required and needs at least one point.
void ReadPoints(const nlohmann::json& obj, std::string_view key, std::string_view path,
                std::vector<engine::Vector3>& out, ContentIssues* issues, bool nonEmpty);
// The member as an object (or array); null, reported, when it is missing or of another kind.
const nlohmann::json* Object(const nlohmann::json& obj, std::string_view key, std::string_view path,
                             ContentIssues* issues);
const nlohmann::json* Array(const nlohmann::json& obj, std::string_view key, std::string_view path,
                            ContentIssues* issues);

}  // namespace scene_json
