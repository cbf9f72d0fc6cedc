#include "game/scenes/PoolPreload.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Pool.h"
#include "game/data/ContentJson.h"
#include "game/scenes/SceneLayoutJson.h"

namespace {

namespace cj = content_json;
using nlohmann::json;

// The pools the game spawns from.
constexpr std::string_view kPoolNames[] = {"Bullets", "Effects", "Enemys", "Others", "Currencys"};
// More than any fight holds at once by far; a larger figure is a slip that would stall the build.
constexpr long long kMostPreloaded = 4096;

}  // namespace

void ReadPoolPreloads(const json& root, std::vector<PoolPreload>& out, ContentIssues* is) {
  // Optional: a scene without it builds every instance on first use.
  if (!root.contains("pools")) return;
  const json* pools = scene_json::Array(root, "pools", "", is);
  if (!pools) return;
  for (size_t i = 0; i < pools->size(); ++i) {
    const std::string pp = cj::Index("pools", i);
    const json& p = (*pools)[i];
    if (!p.is_object()) {
      cj::Report(is, pp, "must be an object");
      continue;
    }
    cj::CheckMembers(p, pp, {"pool", "prefab", "count"}, is);
    PoolPreload preload;
    if (cj::ReadString(p, "pool", pp, preload.pool, is, true) &&
        std::find(std::begin(kPoolNames), std::end(kPoolNames), preload.pool) == std::end(kPoolNames))
      cj::Report(is, cj::Member(pp, "pool"), "no such pool: " + preload.pool);
    cj::ReadString(p, "prefab", pp, preload.prefab, is, true);
    cj::ReadInt(p, "count", pp, preload.count, 1, kMostPreloaded, is, true);
    for (const PoolPreload& other : out)
      if (other.pool == preload.pool && other.prefab == preload.prefab)
        cj::Report(is, cj::Member(pp, "prefab"), "listed twice for pool " + preload.pool + ": " + preload.prefab);
    out.push_back(std::move(preload));
  }
}

void PrewarmPools(const std::vector<PoolPreload>& preloads) {
  for (const PoolPreload& preload : preloads) engine::Pools::Get(preload.pool).Preload(preload.prefab, preload.count);
}
