#pragma once
// The stored text of the player record: one compact JSON object, members in declaration order
// (fields before properties), enumerations as integers, floats in their shortest round-trip form
// with a ".0" on whole numbers, derived members ("GunEquipped", "Damage", "SpeedShoot") written
// for readers outside the game and ignored on load. Reading matches members by name, ignores
// unknown ones, and keeps the fresh value of any member that is missing.

#include <string>
#include <string_view>

class UserData;

class UserDataJson {
 public:
  static std::string Write(const UserData& record);
  // Appends to `out` (reused buffers make saving allocation-free once warm).
  static void WriteTo(const UserData& record, std::string& out);
  // False, with `error` naming the member and the reason, when the text is not a readable
  // record; `record` is then left unchanged.
  static bool Read(std::string_view text, UserData& record, std::string& error);
  // A float as the record stores it: "2.0", "5.0429", "1E+20".
  static void AppendFloat(float value, std::string& out);
};
