/*
 * Reads the JSON description of the play scene into a NormalSceneLayout and gathers the problems
 * it finds, so that one run can show many mistakes. Load fetches the text and passes it to Parse,
 * which gives up at once only if the text is not a JSON object; otherwise it goes through the
 * sections one by one. The helpers add an issue with the member's path and let reading go on, so
 * the layout may be partly filled after a failure. Finish then puts the file name on the new
 * issues and turns their presence into the result.
 */
#include "game/scenes/NormalSceneLayout.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFiles.h"
#include "engine/core/JsonText.h"
#include "game/data/ContentJson.h"
#include "game/data/RecordEnumNames.h"
#include "game/data/UnitEnumNames.h"
#include "game/scenes/PoolPreload.h"
#include "game/scenes/SceneLayoutJson.h"

namespace scene_json {

using nlohmann::json;
namespace cj = content_json;

// Limit for scroll positions in both directions: a million units either side of zero.
constexpr double kFar = 1e6;

// A JSON array of exactly `n` numbers.
bool ReadNumbers(const json& v, std::string_view member, float* out, size_t n, ContentIssues* issues) {
  // The length must match exactly, so a point with two or four numbers is refused as a whole
  // before anything is written.
  if (!v.is_array() || v.size() != n) {
    cj::Report(issues, std::string(member), fmt::format("must be an array of {} numbers", n));
    return false;
  }
  // Stops at the first entry that is not a number, with the earlier ones already written: [1, "a",
  // 3] sets out[0] and returns false. Callers therefore read into a local array and copy it only
  // on success.
  for (size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) {
      cj::Report(issues, cj::Index(member, i), "must be a number");
      return false;
    }
    out[i] = v[i].get<float>();
  }
  return true;
}

// An absent member is an issue only when required. A member that is present but malformed is
// reported either way, and out then keeps the value it had.
void ReadVec3(const json& obj, std::string_view key, std::string_view path, engine::Vector3& out, ContentIssues* issues,
              bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) cj::Report(issues, cj::Member(path, key), "missing");
    return;
  }
  float v[3];
  if (ReadNumbers(*it, cj::Member(path, key), v, 3, issues)) out = {v[0], v[1], v[2]};
}

// There is no required flag here: without the member, out silently keeps its earlier value.
void ReadVec2(const json& obj, std::string_view key, std::string_view path, engine::Vector2& out,
              ContentIssues* issues) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  float v[2];
  if (ReadNumbers(*it, cj::Member(path, key), v, 2, issues)) out = {v[0], v[1]};
}

// Takes exactly four channels, so alpha cannot be left out. An absent colour keeps the value
// already in out.
void ReadColor(const json& obj, std::string_view key, std::string_view path, engine::Color& out,
               ContentIssues* issues) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  float v[4];
  if (!ReadNumbers(*it, cj::Member(path, key), v, 4, issues)) return;
  // One bad channel rejects the whole colour: [0.5, 0.5, 1.2, 1] leaves out as it was and adds a
  // single issue, since the check returns at the first channel outside the range.
  for (float c : v)
    if (c < 0.f || c > 1.f) {
      cj::Report(issues, cj::Member(path, key), "colour channels must be within 0 to 1");
      return;
    }
  out = {v[0], v[1], v[2], v[3]};
}

// Appends to out without clearing it, so the vector should start empty. With nonEmpty false a
// missing member passes silently, but one that is not an array is still reported.
void ReadPoints(const json& obj, std::string_view key, std::string_view path, std::vector<engine::Vector3>& out,
                ContentIssues* issues, bool nonEmpty) {
  const std::string member = cj::Member(path, key);
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (nonEmpty) cj::Report(issues, member, "missing");
    return;
  }
  if (!it->is_array()) {
    cj::Report(issues, member, "must be an array of points");
    return;
  }
  if (nonEmpty && it->empty()) cj::Report(issues, member, "needs at least one point");
  // A bad point is reported and left out while the rest are still read, so three entries with a
  // faulty second one give two points. Later points then move down one index.
  for (size_t i = 0; i < it->size(); ++i) {
    float v[3];
    if (ReadNumbers((*it)[i], cj::Index(member, i), v, 3, issues)) out.push_back({v[0], v[1], v[2]});
  }
}

// Strike points: {"at": [x, y, z], "backOff": [[x, y, z], [x, y, z]]}. The back-off loop is not
// optional: without it a melee enemy strikes again where it stands, twice as often as designed.
void ReadStrikePoints(const json& obj, std::string_view key, std::string_view path,
                      std::vector<NormalSceneLayout::Train::StrikePoint>& out, ContentIssues* issues) {
  const std::string member = cj::Member(path, key);
  auto it = obj.find(key);
  if (it == obj.end()) {
    cj::Report(issues, member, "missing");
    return;
  }
  // An empty list is refused as well, with the same message as a wrong type.
  if (!it->is_array() || it->empty()) {
    cj::Report(issues, member, "must be an array of at least one strike point");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const std::string sp = cj::Index(member, i);
    const json& p = (*it)[i];
    if (!p.is_object()) {
      cj::Report(issues, sp, R"(must be an object {"at": [x, y, z], "backOff": [two points]})");
      // Goes on to the next entry, so one malformed strike point does not hide faults in those
      // after it.
      continue;
    }
    cj::CheckMembers(p, sp, {"at", "backOff"}, issues);
    NormalSceneLayout::Train::StrikePoint point;
    ReadVec3(p, "at", sp, point.at, issues, true);
    // Read as optional because the count check below covers the missing case too: no backOff gives
    // 0 points and one message. If one of two waypoints is malformed, both the bad point and the
    // count of 1 are reported.
    ReadPoints(p, "backOff", sp, point.backOff, issues, false);
    if (point.backOff.size() != 2)
      cj::Report(issues, cj::Member(sp, "backOff"), "needs exactly the two waypoints of the back-off loop");
    // The point is stored even when it was reported. That does no harm to the result, as any issue
    // makes Parse return false.
    out.push_back(std::move(point));
  }
}

// Finds a required object member. A null return means that the issue has already been added, so
// callers skip the section without a message of their own. The pointer refers into the parsed tree
// and is valid only while that tree lives.
const json* Object(const json& obj, std::string_view key, std::string_view path, ContentIssues* issues) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    cj::Report(issues, cj::Member(path, key), "missing");
    return nullptr;
  }
  if (!it->is_object()) {
    cj::Report(issues, cj::Member(path, key), "must be an object");
    return nullptr;
  }
  return &*it;
}

// The same contract as Object, for arrays. An empty array is accepted here; a caller that needs
// entries must check for that itself.
const json* Array(const json& obj, std::string_view key, std::string_view path, ContentIssues* issues) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    cj::Report(issues, cj::Member(path, key), "missing");
    return nullptr;
  }
  if (!it->is_array()) {
    cj::Report(issues, cj::Member(path, key), "must be an array");
    return nullptr;
  }
  return &*it;
}

// Fills a piece that the caller has set to its defaults. Members that are absent or wrong keep
// those defaults, and reading goes on after each fault.
void ReadPiece(const json& v, const std::string& path, ScenePiece& piece, ContentIssues* issues) {
  if (!v.is_object()) {
    cj::Report(issues, path, "must be an object");
    return;
  }
  cj::CheckMembers(v, path, {"name", "position", "size", "color", "speed", "Xstart", "Xend", "isLoop", "picture"},
                   issues);
  cj::ReadString(v, "name", path, piece.name, issues);
  cj::ReadString(v, "picture", path, piece.picture, issues);
  ReadVec3(v, "position", path, piece.position, issues, true);
  ReadVec2(v, "size", path, piece.size, issues);
  ReadColor(v, "color", path, piece.color, issues);
  cj::ReadFloat(v, "speed", path, piece.speed, 0.0, 1000.0, issues, true);
  cj::ReadFloat(v, "Xstart", path, piece.Xstart, -kFar, kFar, issues);
  cj::ReadFloat(v, "Xend", path, piece.Xend, -kFar, kFar, issues, true);
  // Only a JSON true or false counts, so 1 or "true" is reported. An absent isLoop leaves the
  // piece's default.
  if (auto it = v.find("isLoop"); it != v.end()) {
    if (it->is_boolean())
      piece.isLoop = it->get<bool>();
    else
      cj::Report(issues, cj::Member(path, "isLoop"), "must be true or false");
  }
}

// On failure the issue names the file but has an empty member path, as no part of the content is
// to blame.
bool ReadFile(const std::filesystem::path& file, std::string& text, ContentIssues& issues) {
  std::string error;
  if (engine::ContentFiles::ReadText(file, text, error)) return true;
  issues.push_back({file.string(), {}, error});
  return false;
}

// A discarded JSON value is the failure signal, and the caller must test is_discarded before using
// the result. Both failures put the file name on their issue themselves, because Finish does not
// run after them.
json ParseObject(std::string_view text, std::string_view fileName, ContentIssues& issues) {
  json root;
  std::string parseError;
  if (!engine::ParseJson(text, root, parseError)) {
    issues.push_back({std::string(fileName), {}, "not valid JSON (" + parseError + ")"});
    return json(json::value_t::discarded);
  }
  // Text such as [1] or 3 is valid JSON but has no members to look up, so it is turned away here.
  if (!root.is_object()) {
    issues.push_back({std::string(fileName), {}, "not a JSON object"});
    return json(json::value_t::discarded);
  }
  return root;
}

// The list may already hold issues from other files, so only entries from index before onwards are
// touched. With before = 2 and three new issues, entries 2 to 4 get the file name and the result
// is false; with none added it is true.
bool Finish(std::string_view fileName, size_t before, ContentIssues& issues) {
  for (size_t i = before; i < issues.size(); ++i) issues[i].file = std::string(fileName);
  return issues.size() == before;
}

}  // namespace scene_json

using namespace scene_json;

// The && stops after a failed read, so out is untouched when the file cannot be read.
bool NormalSceneLayout::Load(const std::filesystem::path& file, NormalSceneLayout& out, ContentIssues& issues) {
  std::string text;
  return ReadFile(file, text, issues) && Parse(text, file.string(), out, issues);
}

// Does not reset out: the lists are appended to, and absent optional members keep what is there.
// Pass a fresh layout, and use it only when the result is true.
bool NormalSceneLayout::Parse(std::string_view text, std::string_view fileName, NormalSceneLayout& out,
                              ContentIssues& issues) {
  // Taken before anything can add an issue, so that older entries in the list do not count as
  // failures of this text.
  const size_t before = issues.size();
  ContentIssues* is = &issues;
  const json root = ParseObject(text, fileName, issues);
  if (root.is_discarded()) return false;
  cj::CheckMembers(root, "", {"camera", "train", "station", "scenery", "entries", "routes", "enemyTemplates", "pools"},
                   is);

  if (const json* cam = Object(root, "camera", "", is)) {
    cj::CheckMembers(*cam, "camera", {"position", "rotation", "orthographicSize", "background"}, is);
    ReadVec3(*cam, "position", "camera", out.camera.position, is, true);
    ReadVec3(*cam, "rotation", "camera", out.camera.rotation, is);
    // The lower limit of 0.1 rules out a view of zero or negative height.
    cj::ReadFloat(*cam, "orthographicSize", "camera", out.camera.orthographicSize, 0.1, 1000.0, is, true);
    ReadColor(*cam, "background", "camera", out.camera.background, is);
  }

  if (const json* tr = Object(root, "train", "", is)) {
    const char* p = "train";
    cj::CheckMembers(*tr, p,
                     {"position", "size", "pointStartLevel", "pointFixTrain", "gunMount", "healthBar", "posSuport1",
                      "posSuport2", "posSuport3", "posMain", "posPet", "hitPointsMele", "hitPointsBoss",
                      "hitPointsBoss5", "skillBossStart", "skillBossEnd", "seats"},
                     is);
    ReadVec3(*tr, "position", p, out.train.position, is, true);
    ReadVec2(*tr, "size", p, out.train.size, is);
    ReadVec3(*tr, "pointStartLevel", p, out.train.pointStartLevel, is, true);
    ReadVec3(*tr, "pointFixTrain", p, out.train.pointFixTrain, is, true);
    ReadVec3(*tr, "gunMount", p, out.train.gunMount, is, true);
    ReadVec3(*tr, "healthBar", p, out.train.healthBar, is);
    // Each boarding path has as many points as its walk and jump steps use; a shorter one would
    // have the later steps take no time at all.
    const struct {
      const char* key;
      std::vector<engine::Vector3>* points;
      // The exact length of the path. The check below refuses longer paths as well as shorter
      // ones.
      size_t count;
    } paths[] = {{"posSuport1", &out.train.posSuport1, 11},
                 {"posSuport2", &out.train.posSuport2, 6},
                 {"posSuport3", &out.train.posSuport3, 6},
                 {"posMain", &out.train.posMain, 7},
                 {"posPet", &out.train.posPet, 6}};
    for (const auto& path : paths) {
      // An empty path has already been reported by this call, so the count check skips it and
      // avoids a second message. For posSuport1, ten points give one issue for the count; eleven
      // entries with one malformed give two, since only ten are kept.
      ReadPoints(*tr, path.key, p, *path.points, is, true);
      if (!path.points->empty() && path.points->size() != path.count)
        cj::Report(is, cj::Member(p, path.key),
                   fmt::format("needs exactly {} points (the steps of its path)", path.count));
    }
    ReadStrikePoints(*tr, "hitPointsMele", p, out.train.hitPointsMele, is);
    ReadStrikePoints(*tr, "hitPointsBoss", p, out.train.hitPointsBoss, is);
    ReadStrikePoints(*tr, "hitPointsBoss5", p, out.train.hitPointsBoss5, is);
    ReadVec3(*tr, "skillBossStart", p, out.train.skillBossStart, is);
    ReadVec3(*tr, "skillBossEnd", p, out.train.skillBossEnd, is);
    if (const json* seats = Array(*tr, "seats", p, is)) {
      bool hasMain = false;
      for (size_t i = 0; i < seats->size(); ++i) {
        const std::string sp = cj::Index("train.seats", i);
        const json& s = (*seats)[i];
        if (!s.is_object()) {
          cj::Report(is, sp, "must be an object");
          continue;
        }
        cj::CheckMembers(s, sp, {"support", "position"}, is);
        SupportSeat seat;
        cj::ReadEnumName(s, "support", sp, seat.type, is, true);
        ReadVec3(s, "position", sp, seat.position, is, true);
        // One Main seat anywhere in the list is enough. Further Main seats are not reported.
        hasMain = hasMain || seat.type == SupportType::Main;
        out.train.seats.push_back(seat);
      }
      // Boarding waits for the last support; without the main character a level never starts.
      if (!hasMain) cj::Report(is, "train.seats", "needs a seat for the Main support");
    }
  }

  if (const json* st = Object(root, "station", "", is)) {
    cj::CheckMembers(*st, "station", {"position", "size", "speed", "Xstart", "Xstation", "Xend"}, is);
    ReadVec3(*st, "position", "station", out.station.position, is, true);
    ReadVec2(*st, "size", "station", out.station.size, is);
    // The lower limit is just above zero, since a station with no speed would cover no distance
    // between its stops.
    cj::ReadFloat(*st, "speed", "station", out.station.speed, 0.001, 1000.0, is, true);
    cj::ReadFloat(*st, "Xstart", "station", out.station.Xstart, -kFar, kFar, is, true);
    cj::ReadFloat(*st, "Xstation", "station", out.station.Xstation, -kFar, kFar, is, true);
    cj::ReadFloat(*st, "Xend", "station", out.station.Xend, -kFar, kFar, is, true);
  }

  if (const json* list = Array(root, "scenery", "", is)) {
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string sp = cj::Index("scenery", i);
      const json& s = (*list)[i];
      if (!s.is_object()) {
        cj::Report(is, sp, "must be an object");
        continue;
      }
      cj::CheckMembers(s, sp, {"prefab", "environment", "xStart", "pieces", "track", "gate"}, is);
      SceneryLayout layout;
      cj::ReadString(s, "prefab", sp, layout.prefab, is, true);
      cj::ReadEnumName(s, "environment", sp, layout.environment, is, true);
      cj::ReadFloat(s, "xStart", sp, layout.xStart, -kFar, kFar, is);
      ReadVec3(s, "gate", sp, layout.gate, is);
      // The pieces array has to be there but may be empty, which leaves a block with just its
      // track.
      if (const json* pieces = Array(s, "pieces", sp, is))
        for (size_t k = 0; k < pieces->size(); ++k) {
          ScenePiece piece;
          ReadPiece((*pieces)[k], cj::Index(cj::Member(sp, "pieces"), k), piece, is);
          layout.pieces.push_back(piece);
        }
      if (auto it = s.find("track"); it != s.end()) {
        ReadPiece(*it, cj::Member(sp, "track"), layout.track, is);
        // Set after ReadPiece so that it overrides the file: a track never loops, even if its
        // entry has isLoop true.
        layout.track.isLoop = false;
      } else {
        cj::Report(is, cj::Member(sp, "track"), "missing");
      }
      // Compares with the blocks stored so far, before this one is added, so a block is never
      // matched with itself. The name must be unique because the scenery prefabs are registered
      // under it.
      for (const SceneryLayout& other : out.scenery)
        if (other.prefab == layout.prefab) cj::Report(is, cj::Member(sp, "prefab"), "used twice: " + layout.prefab);
      out.scenery.push_back(std::move(layout));
    }
    // Walks the environment values from 0 to the number of names, which relies on the enum being
    // numbered without gaps. With three environments and templates for 0 and 2 only, value 1 is
    // reported. Several templates for one environment are accepted.
    for (int e = 0; e < static_cast<int>(EnumNames<EnvironmentType>::names.size()); ++e) {
      bool found = false;
      for (const SceneryLayout& s : out.scenery) found = found || static_cast<int>(s.environment) == e;
      if (!found)
        cj::Report(is, "scenery",
                   "no template for environment " + std::string(EnumName(static_cast<EnvironmentType>(e))));
    }
  }

  if (const json* en = Object(root, "entries", "", is)) {
    cj::CheckMembers(*en, "entries", {"fly", "ground", "underGround", "line", "lineEntryChance"}, is);
    // All four entry groups need at least one point, even if a level makes no use of one of them.
    ReadPoints(*en, "fly", "entries", out.entries.fly, is, true);
    ReadPoints(*en, "ground", "entries", out.entries.ground, is, true);
    ReadPoints(*en, "underGround", "entries", out.entries.underGround, is, true);
    ReadPoints(*en, "line", "entries", out.entries.line, is, true);
    cj::ReadFloat(*en, "lineEntryChance", "entries", out.entries.lineEntryChance, 0.0, 1.0, is);
  }

  // An empty array passes, and a type may have more than one route, but each route needs at least
  // one point.
  if (const json* routes = Array(root, "routes", "", is)) {
    for (size_t i = 0; i < routes->size(); ++i) {
      const std::string rp = cj::Index("routes", i);
      const json& r = (*routes)[i];
      if (!r.is_object()) {
        cj::Report(is, rp, "must be an object");
        continue;
      }
      cj::CheckMembers(r, rp, {"enemyType", "points"}, is);
      EnemyRoute route;
      cj::ReadEnumName(r, "enemyType", rp, route.enemyType, is, true);
      ReadPoints(r, "points", rp, route.points, is, true);
      out.routes.push_back(std::move(route));
    }
  }

  // A type may appear more than once; each entry is kept in file order and handed to the spawner
  // as its own template.
  if (const json* tpls = Array(root, "enemyTemplates", "", is)) {
    for (size_t i = 0; i < tpls->size(); ++i) {
      const std::string tp = cj::Index("enemyTemplates", i);
      const json& t = (*tpls)[i];
      if (!t.is_object()) {
        cj::Report(is, tp, "must be an object");
        continue;
      }
      cj::CheckMembers(t, tp, {"enemyType", "prefab"}, is);
      EnemyTemplateLayout tpl;
      cj::ReadEnumName(t, "enemyType", tp, tpl.enemyType, is, true);
      cj::ReadString(t, "prefab", tp, tpl.prefab, is, true);
      out.enemyTemplates.push_back(std::move(tpl));
    }
  }

  // This reader is given the whole root and not a section. It must run before Finish, or its
  // issues would lack the file name and not affect the result.
  ReadPoolPreloads(root, out.pools, is);

  return Finish(fileName, before, issues);
}
