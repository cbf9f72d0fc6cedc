/*
 * Turns finished results into text: a level or a whole run goes in as a plain struct and comes
 * back as one string, either a JSON object or a readable line. No state is kept between calls, and
 * the strings carry no line break at the end, so the caller adds it. The JSON side uses an ordered
 * object, which writes members in the order they are first assigned; moving an assignment
 * therefore moves the member in the output. The readable side is the shorter one: damage tables
 * and the final player record appear in JSON alone.
 */
#include "app/headless/SimReport.h"

#include <fmt/format.h>

#include <cmath>

#include <nlohmann/json.hpp>

namespace {

// Frame times add up in single precision; milliseconds are all a reader needs.
double RoundMs(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

// These words go into both the JSON and the readable summary, so renaming one changes both
// outputs. The switch has no default, which lets a compiler warn when a new enumerator is left
// out.
const char* StopReasonName(SimStopReason reason) {
  switch (reason) {
    case SimStopReason::LevelsPlayed:
      return "levels_played";
    case SimStopReason::CampaignOver:
      return "campaign_over";
    case SimStopReason::MaxGameSeconds:
      return "max_game_seconds";
    case SimStopReason::Stalled:
      return "stalled";
    case SimStopReason::Interrupted:
      return "interrupted";
    case SimStopReason::Error:
      return "error";
  }
  // Reached just for a value outside the enumerators, such as one made by a cast.
  return "error";
}

std::string LevelJsonLine(const LevelReport& report) {
  nlohmann::ordered_json line;
  line["level"] = report.level;
  line["result"] = report.won ? "win" : "lose";
  // Rounded to three decimals: 12.34567 becomes 12345.67, then 12346, and is written as 12.346.
  line["game_seconds"] = RoundMs(report.gameSeconds);
  line["coins_earned"] = report.coinsEarned;
  line["train_hp"] = report.trainHp;
  line["train_max_hp"] = report.trainMaxHp;
  line["abilities"] = report.abilities;
  line["revivals"] = report.revivals;
  line["ads_watched"] = report.adsWatched;
  line["tutorial"] = report.tutorial;
  // Assigned before the loop so that a level without purchases still has the member, as [];
  // without this line the key would be missing.
  line["purchases"] = nlohmann::ordered_json::array();
  for (const Purchase& p : report.purchases)
    line["purchases"].push_back(
        {{"item", p.item}, {"detail", p.detail}, {"coins", p.coins}, {"pet_coins", p.petCoins}});
  line["mode"] = report.gold ? "gold" : "normal";
  line["pet_coins_earned"] = report.petCoinsEarned;
  // Starts as an empty object for the same reason. Amounts are stored by name, so if a name came
  // twice the later amount would replace the earlier one.
  line["damage_dealt"] = nlohmann::ordered_json::object();
  for (const auto& [source, amount] : report.damageDealt) line["damage_dealt"][source] = amount;
  line["damage_taken"] = nlohmann::ordered_json::object();
  for (const auto& [kind, amount] : report.damageTaken) line["damage_taken"][kind] = amount;
  // Members for gold runs alone; a reader should look at "mode" before expecting them.
  if (report.gold) {
    line["banana_cats"] = {
        {"released", report.goldRun.released}, {"caught", report.goldRun.caught}, {"escaped", report.goldRun.escaped}};
    line["boss_reward"] = report.goldRun.bossReward;
  }
  // Without an indent argument dump() stays on one line and escapes line breaks inside strings,
  // which keeps one object per line. It throws if a string is not valid UTF-8.
  return line.dump();
}

// The leading "summary" member tells this object apart from the level objects, which have no such
// key.
std::string SummaryJsonLine(const SimSummary& summary) {
  nlohmann::ordered_json line;
  line["summary"] = true;
  line["levels_played"] = summary.levelsPlayed;
  line["wins"] = summary.wins;
  line["game_seconds"] = RoundMs(summary.gameSeconds);
  line["wall_seconds"] = RoundMs(summary.wallSeconds);
  // One decimal: 1234.56 becomes 12345.6, then 12346, and is written as 1234.6. A run with no
  // measured wall time gives 0.
  line["speedup"] = std::round(summary.speedup() * 10.0) / 10.0;
  line["stop"] = StopReasonName(summary.stopReason);
  // Zero means that no level was cut short, and the member is then left out.
  if (summary.unfinishedLevel > 0) line["unfinished_level"] = summary.unfinishedLevel;
  if (!summary.message.empty()) line["message"] = summary.message;
  if (const RecordReport& r = summary.record; r.present) {
    nlohmann::ordered_json record;
    record["coins"] = r.coins;
    record["pet_coins"] = r.petCoins;
    record["guns"] = nlohmann::ordered_json::array();
    for (const RecordReport::GunState& g : r.guns)
      record["guns"].push_back(
          {{"type", g.type}, {"unlocked", g.unlocked}, {"equipped", g.equipped}, {"level", g.level}, {"rank", g.rank}});
    record["train"] = {{"type", r.trainType},
                       {"atk_level", r.trainAtkLevel},
                       {"hp_level", r.trainHpLevel},
                       {"damage", r.trainDamage},
                       {"hp", r.trainHp}};
    record["supports"] = r.supports;
    line["record"] = std::move(record);
  }
  return line.dump();
}

std::string LevelTextLine(const LevelReport& report) {
  std::string abilities;
  for (const std::string& name : report.abilities) {
    // The separator goes in before a name once something is there, so two names give "a, b" with
    // nothing trailing.
    if (!abilities.empty()) abilities += ", ";
    abilities += name;
  }
  if (report.gold)
    return fmt::format(
        "Gold run at level {:>2}: {:<4}  {:7.1f} s  coins {:+d}  pet coins {:+d}  banana-cats {}/{} "
        "caught  boss reward {}  revivals {}  ads {}",
        report.level, report.won ? "win" : "lose", report.gameSeconds, report.coinsEarned, report.petCoinsEarned,
        report.goldRun.caught, report.goldRun.released, report.goldRun.bossReward, report.revivals, report.adsWatched);
  // The widths keep successive lines in columns: "win" is padded to the length of "lose", 83.3
  // seconds takes seven characters, and a gain of 120 coins prints as +120.
  std::string line = fmt::format(
      "Level {:>2}{}: {:<4}  {:7.1f} s  coins {:+d}  train {}/{}  revivals {}  ads {}  abilities: {}", report.level,
      report.tutorial ? " (tutorial)" : "", report.won ? "win" : "lose", report.gameSeconds, report.coinsEarned,
      report.trainHp, report.trainMaxHp, report.revivals, report.adsWatched, abilities.empty() ? "none" : abilities);
  if (!report.purchases.empty()) {
    line += "  bought:";
    for (const Purchase& p : report.purchases) line += " " + p.item + " (" + p.detail + ")";
  }
  return line;
}

std::string SummaryTextLine(const SimSummary& summary) {
  std::string line = fmt::format("{} levels played, {} won, {:.1f} game seconds in {:.2f} wall seconds ({:.0f}x); {}",
                                 summary.levelsPlayed, summary.wins, summary.gameSeconds, summary.wallSeconds,
                                 summary.speedup(), StopReasonName(summary.stopReason));
  // The stop reason, the level and the message read on as one sentence, for example "stalled
  // during level 4: " and then the message.
  if (summary.unfinishedLevel > 0) line += fmt::format(" during level {}", summary.unfinishedLevel);
  if (!summary.message.empty()) line += ": " + summary.message;
  return line;
}
