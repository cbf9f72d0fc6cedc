/*
 * Turns the JSON text of the gold scene into a GoldSceneLayout, collecting faults as it goes
 * instead of stopping at the first. Load reads the file and passes its text to Parse, which reads
 * the root members and hands the larger sections to Read functions of their own. These share one
 * ContentIssues list and write straight into the output, dropping list entries they cannot use.
 * Text that does not parse as an object ends the work early; otherwise the verdict comes at the
 * end, from the faults added on the way.
 */
#include "game/scenes/GoldSceneLayout.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "game/data/ContentJson.h"
#include "game/scenes/SceneLayoutJson.h"

namespace {

using nlohmann::json;
namespace cj = content_json;
namespace sj = scene_json;

// The index in a reported path is the entry's place in the file, not in strikePointsBoss5, since a
// faulty entry can be left out and the later ones then move up.
void ReadStrikePoints(const json& train, GoldSceneLayout::Train& out, ContentIssues* is) {
  const json* list = sj::Array(train, "strikePointsBoss5", "train", is);
  if (!list) return;
  if (list->empty()) cj::Report(is, "train.strikePointsBoss5", "needs at least one strike point");
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string sp = cj::Index("train.strikePointsBoss5", i);
    const json& s = (*list)[i];
    if (!s.is_object()) {
      cj::Report(is, sp, "must be an object");
      continue;
    }
    cj::CheckMembers(s, sp, {"at", "loop"}, is);
    GoldSceneLayout::StrikePoint point;
    sj::ReadVec3(s, "at", sp, point.at, is, true);
    std::vector<engine::Vector3> loop;
    sj::ReadPoints(s, "loop", sp, loop, is, true);
    // The boss runs back and forth between exactly two waypoints before it strikes.
    if (loop.size() != 2) {
      cj::Report(is, cj::Member(sp, "loop"), "needs exactly two waypoints");
      continue;
    }
    point.loop[0] = loop[0];
    point.loop[1] = loop[1];
    out.strikePointsBoss5.push_back(point);
  }
}

void ReadScenery(const json& sc, GoldSceneLayout::Scenery& out, ContentIssues* is) {
  const char* p = "scenery";
  cj::CheckMembers(sc, p, {"posStart", "posGold", "posBoss", "pieces", "gate", "gateSize"}, is);
  sj::ReadVec3(sc, "posStart", p, out.posStart, is, true);
  sj::ReadVec3(sc, "posGold", p, out.posGold, is, true);
  sj::ReadVec3(sc, "posBoss", p, out.posBoss, is, true);
  sj::ReadVec3(sc, "gate", p, out.gate, is, true);
  sj::ReadVec2(sc, "gateSize", p, out.gateSize, is);
  // Read last because a missing list returns at once; the other members of the section have been
  // checked by then.
  const json* pieces = sj::Array(sc, "pieces", p, is);
  if (!pieces) return;
  for (size_t i = 0; i < pieces->size(); ++i) {
    const std::string pp = cj::Index("scenery.pieces", i);
    const json& v = (*pieces)[i];
    if (!v.is_object()) {
      cj::Report(is, pp, "must be an object");
      continue;
    }
    cj::CheckMembers(v, pp, {"name", "position", "size", "color", "picture", "tiled"}, is);
    GoldSceneLayout::Piece piece;
    cj::ReadString(v, "name", pp, piece.name, is);
    sj::ReadVec3(v, "position", pp, piece.position, is, true);
    sj::ReadVec2(v, "size", pp, piece.size, is);
    sj::ReadColor(v, "color", pp, piece.color, is);
    cj::ReadString(v, "picture", pp, piece.picture, is);
    // An absent member leaves tiled false. The type is tested first because get<bool>() throws on
    // anything but a boolean, so a 1 in the file is reported rather than converted.
    if (auto it = v.find("tiled"); it != v.end()) {
      if (it->is_boolean())
        piece.tiled = it->get<bool>();
      else
        cj::Report(is, cj::Member(pp, "tiled"), "must be true or false");
    }
    // File order is kept and matters: GoldScene gives the pieces rising sorting orders from -40,
    // so with three pieces the third gets -38 and the gate -37, each drawn over the ones before.
    out.pieces.push_back(std::move(piece));
  }
}

void ReadNames(const json& obj, std::string_view key, std::string_view path, std::vector<std::string>& out,
               ContentIssues* is) {
  const std::string member = cj::Member(path, key);
  const json* list = sj::Array(obj, key, path, is);
  if (!list) return;
  if (list->empty()) cj::Report(is, member, "needs at least one name");
  for (size_t i = 0; i < list->size(); ++i) {
    // The string test must come first: get<std::string>() throws on a number or an object, and ||
    // skips it for those.
    if (!(*list)[i].is_string() || (*list)[i].get<std::string>().empty()) {
      cj::Report(is, cj::Index(member, i), "must be a non-empty text");
      continue;
    }
    out.push_back((*list)[i].get<std::string>());
  }
}

void ReadBananaCat(const json& b, GoldSceneLayout::BananaCat& out, ContentIssues* is) {
  const char* p = "bananaCat";
  cj::CheckMembers(
      b, p, {"hp", "timeFly", "dropSpeed", "moveSpeed", "skinBase", "skinOutFit", "release", "routes", "routeToTrain"},
      is);
  cj::ReadInt(b, "hp", p, out.hp, 1, 1000000, is, true);
  cj::ReadFloat(b, "timeFly", p, out.timeFly, 0.1, 1000.0, is, true);
  cj::ReadFloat(b, "dropSpeed", p, out.dropSpeed, 0.01, 1000.0, is, true);
  cj::ReadFloat(b, "moveSpeed", p, out.moveSpeed, 0.01, 1000.0, is, true);
  ReadNames(b, "skinBase", p, out.skinBase, is);
  ReadNames(b, "skinOutFit", p, out.skinOutFit, is);
  sj::ReadVec3(b, "release", p, out.release, is, true);
  sj::ReadPoints(b, "routeToTrain", p, out.routeToTrain, is, true);
  const json* routes = sj::Array(b, "routes", p, is);
  if (!routes) return;
  // Three routes at least, so the flock does not fly in single file.
  if (routes->size() < 3) cj::Report(is, "bananaCat.routes", "needs at least three flight routes");
  for (size_t i = 0; i < routes->size(); ++i) {
    const std::string rp = cj::Index("bananaCat.routes", i);
    const json& r = (*routes)[i];
    if (!r.is_object()) {
      cj::Report(is, rp, "must be an object");
      continue;
    }
    cj::CheckMembers(r, rp, {"points"}, is);
    std::vector<engine::Vector3> points;
    sj::ReadPoints(r, "points", rp, points, is, true);
    // A single point gives a start with nowhere to fly. The route is still stored, but the
    // reported fault makes the whole parse fail.
    if (points.size() == 1) cj::Report(is, cj::Member(rp, "points"), "a flight route needs at least two points");
    out.routes.push_back(std::move(points));
  }
}

void ReadCoins(const json& c, GoldSceneLayout::Coins& out, ContentIssues* is) {
  const char* p = "coins";
  cj::CheckMembers(c, p, {"origin", "poolGold", "poolCoinCat", "minSeconds", "maxSeconds", "spread"}, is);
  sj::ReadVec3(c, "origin", p, out.origin, is, true);
  cj::ReadInt(c, "poolGold", p, out.poolGold, 0, 10000, is);
  cj::ReadInt(c, "poolCoinCat", p, out.poolCoinCat, 0, 10000, is);
  cj::ReadFloat(c, "minSeconds", p, out.minSeconds, 0.0, 60.0, is);
  cj::ReadFloat(c, "maxSeconds", p, out.maxSeconds, 0.0, 60.0, is);
  cj::ReadFloat(c, "spread", p, out.spread, 0.0, 10000.0, is);
  // Compares the values now in out, defaults included: a minSeconds of 2 with maxSeconds still at
  // its default of 1 is reported, while equal values pass.
  if (out.maxSeconds < out.minSeconds) cj::Report(is, "coins.maxSeconds", "must not be below coins.minSeconds");
}

}  // namespace

bool GoldSceneLayout::Load(const std::filesystem::path& file, GoldSceneLayout& out, ContentIssues& issues) {
  std::string text;
  return sj::ReadFile(file, text, issues) && Parse(text, file.string(), out, issues);
}

// Fills out in place, so a failed parse can leave it partly filled. The lists are appended to, so
// out must come in with empty ones, or old pieces, routes and names would stay beside the new.
bool GoldSceneLayout::Parse(std::string_view text, std::string_view fileName, GoldSceneLayout& out,
                            ContentIssues& issues) {
  // The list may already hold faults from other files; this count lets Finish tell the faults of
  // this parse from those.
  const size_t before = issues.size();
  ContentIssues* is = &issues;
  const json root = sj::ParseObject(text, fileName, issues);
  if (root.is_discarded()) return false;
  cj::CheckMembers(root, "", {"moveSpeed", "amountBanana", "train", "scenery", "bananaCat", "coins", "boss", "pools"},
                   is);
  cj::ReadFloat(root, "moveSpeed", "", out.moveSpeed, 0.01, 1000.0, is, true);
  // Checked by hand so that each kind of fault gets its own message. A 20.0 is refused as not
  // whole, and 0 is caught by the third test, where long long keeps a value just above the int
  // range from wrapping. ReadInt then applies the upper limit of 10000.
  if (auto it = root.find("amountBanana"); it == root.end()) {
    cj::Report(is, "amountBanana", "missing");
  } else if (!it->is_number_integer()) {
    cj::Report(is, "amountBanana", "must be a whole number");
  } else if (it->get<long long>() < 1) {
    // The gold stage ends when the last banana-cat has ended: with none it would never end.
    cj::Report(is, "amountBanana", "must be at least 1: with no banana-cat the gold stage never ends");
  } else {
    cj::ReadInt(root, "amountBanana", "", out.amountBanana, 1, 10000, is);
  }

  // A section that yields no object is skipped and the rest is still read, so faults in several
  // sections show up in the same run.
  if (const json* tr = sj::Object(root, "train", "", is)) {
    cj::CheckMembers(*tr, "train", {"posStart", "posGold", "posBoss", "strikePointsBoss5"}, is);
    sj::ReadVec3(*tr, "posStart", "train", out.train.posStart, is, true);
    sj::ReadVec3(*tr, "posGold", "train", out.train.posGold, is, true);
    sj::ReadVec3(*tr, "posBoss", "train", out.train.posBoss, is, true);
    ReadStrikePoints(*tr, out.train, is);
  }
  if (const json* sc = sj::Object(root, "scenery", "", is)) ReadScenery(*sc, out.scenery, is);
  if (const json* b = sj::Object(root, "bananaCat", "", is)) ReadBananaCat(*b, out.bananaCat, is);
  if (const json* c = sj::Object(root, "coins", "", is)) ReadCoins(*c, out.coins, is);
  if (const json* boss = sj::Object(root, "boss", "", is)) {
    cj::CheckMembers(*boss, "boss", {"spawnFirst", "entry", "talk", "spawn"}, is);
    sj::ReadVec3(*boss, "spawnFirst", "boss", out.boss.spawnFirst, is, true);
    sj::ReadVec3(*boss, "entry", "boss", out.boss.entry, is, true);
    sj::ReadVec3(*boss, "talk", "boss", out.boss.talk, is, true);
    sj::ReadVec3(*boss, "spawn", "boss", out.boss.spawn, is, true);
  }
  // GoldScene passes this list to PrewarmPools once the rest of the scene is built.
  ReadPoolPreloads(root, out.pools, is);

  return sj::Finish(fileName, before, issues);
}
