/*
 * Numbers the sounds and lists their names, so that a value can be turned into text and back. The
 * enum and the name table are tied by position alone. SoundBank also uses the values as indexes
 * into its table and the names as clip ids.
 */
#pragma once
// Every sound the game can play, music included. Values are fixed: designer data (button click
// sounds, projectile impact sounds, content/sounds.json) names them.

#include "game/data/EnumNames.h"

// Values run from 0 to 53 without a gap, as the name table needs. A new sound takes the next
// number at the end, with its name last in the table. `none` is an ordinary entry with its own
// slot and name.
enum class Sound : int {
  button = 0,
  bg = 1,
  bg_station = 2,
  spin_bonus = 3,
  alert = 4,
  support_run = 5,
  train_run = 6,
  train_hit = 7,
  claim = 8,
  coin = 9,
  gate_open = 10,
  fix_train = 11,
  support1_shoot = 12,
  support2_shoot = 13,
  support3_shoot = 14,
  enemy_die = 15,
  claim_all = 16,
  train_booster = 17,
  lose = 18,
  win = 19,
  gun_1 = 20,
  gun_2 = 21,
  gun_3 = 22,
  boss_swaim = 23,
  footer_step = 24,
  jump = 25,
  close_door_car = 26,
  car_start = 27,
  button2 = 28,
  button3 = 29,
  roll = 30,
  coi_xe = 31,
  car_stop = 32,
  in_station = 33,
  sp2_bullet_explosion = 34,
  none = 35,
  plane = 36,
  nuke_boom = 37,
  bg_boss_toilet = 38,
  boss_toilet_atk1 = 39,
  boss_toilet_atk2 = 40,
  boss_toilet_atk3 = 41,
  boss_toilet_foot_step = 42,
  rocket_boss_explosion = 43,
  boss_toilet_die = 44,
  boss_normal_init = 45,
  boss_normal_move = 46,
  boss_normal_atk = 47,
  bgm_mode2 = 48,
  balloon_pop = 49,
  banana_die = 50,
  splash = 51,
  throw_knif = 52,
  boss5_laugh = 53,
};

template <>
struct EnumNames<Sound> {
  static constexpr int first = 0;
  // The order must follow the enum: "gun_1" is at index 20, its value. The size is written out, so
  // a name too many fails to compile, but a name too few leaves an empty one at the end without an
  // error.
  static constexpr std::array<std::string_view, 54> names{
      "button", "bg", "bg_station", "spin_bonus", "alert", "support_run", "train_run", "train_hit", "claim", "coin",
      "gate_open", "fix_train", "support1_shoot", "support2_shoot", "support3_shoot", "enemy_die", "claim_all",
      "train_booster", "lose", "win", "gun_1", "gun_2", "gun_3", "boss_swaim", "footer_step", "jump",
      "close_door_car", "car_start", "button2", "button3", "roll", "coi_xe", "car_stop", "in_station",
      "sp2_bullet_explosion", "none", "plane", "nuke_boom", "bg_boss_toilet", "boss_toilet_atk1",
      "boss_toilet_atk2", "boss_toilet_atk3", "boss_toilet_foot_step", "rocket_boss_explosion", "boss_toilet_die",
      "boss_normal_init", "boss_normal_move", "boss_normal_atk", "bgm_mode2", "balloon_pop", "banana_die", "splash",
      "throw_knif", "boss5_laugh"};
};
