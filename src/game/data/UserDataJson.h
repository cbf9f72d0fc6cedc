#pragma once
// The stored text of the player record: one compact JSON object, members in declaration order
// (fields before properties), enumerations as integers, floats in their shortest round-trip form
// with a ".0" on whole numbers, derived members ("GunEquipped", "Damage", "SpeedShoot") written
// for readers outside the game and ignored on load. Reading matches members by name, ignores
// unknown ones, keeps the fresh value of any member that is missing, and checks every stored
// value against the record's rules (balances not negative, level 1 to 20, enumerations within
// their enumerators, supports once each, one gun per type and one equipped).

#include <string>
#include <string_view>
#include <vector>

class UserData;

class UserDataJson {
 public:
  static std::string Write(const UserData& record);
  // Appends to `out` (reused buffers make saving allocation-free once warm).
  static void WriteTo(const UserData& record, std::string& out);
  // False, with `error` saying why, when the text is not a JSON object; `record` is then left
  // unchanged. Otherwise the record is replaced: a missing member keeps its fresh value, and so
  // does a member of the wrong kind or outside the record's rules (a bad list entry is dropped),
  // each of those described in `damage` with its path and reason.
  static bool Read(std::string_view text, UserData& record, std::string& error, std::vector<std::string>& damage);
  // A float as the record stores it: "2.0", "5.0429", "1E+20".
  static void AppendFloat(float value, std::string& out);
};
