#include "game/data/UserDataJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/data/UserData.h"

namespace {

using Json = nlohmann::json;

void AppendInt(int64_t value, std::string& out) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

template <class E>
void AppendEnum(E value, std::string& out) {
  AppendInt(static_cast<int64_t>(value), out);
}

void AppendBool(bool value, std::string& out) { out += value ? "true" : "false"; }

void WriteGun(const Gun& gun, std::string& out) {
  out += "{\"HasUnlock\":";
  AppendBool(gun.HasUnlock, out);
  out += ",\"Equipp\":";
  AppendBool(gun.Equipp, out);
  out += ",\"GunData\":{\"GunType\":";
  AppendEnum(gun.GunData.GunType, out);
  out += ",\"GunLevel\":";
  AppendEnum(gun.GunData.GunLevel, out);
  out += ",\"GunRank\":";
  AppendEnum(gun.GunData.GunRank, out);
  out += "},\"Damage\":";
  AppendInt(gun.Damage(), out);
  out += ",\"SpeedShoot\":";
  UserDataJson::AppendFloat(gun.SpeedShoot(), out);
  out += '}';
}

// ---- reading ----

// nlohmann reads every non-negative integer as unsigned.
int64_t AsInt64(const Json& v) {
  return v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                : v.get<int64_t>();
}

bool FitsInt(int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

struct Reader {
  std::string& error;

  bool Fail(std::string_view path, std::string_view reason) {
    error = fmt::format("member \"{}\" {}", path, reason);
    return false;
  }

  bool Int(const Json& object, const char* name, std::string_view path, int& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) return Fail(path, "is not an integer");
    const int64_t value = AsInt64(*it);
    if (!FitsInt(value)) return Fail(path, "is out of the 32-bit range");
    out = static_cast<int>(value);
    return true;
  }

  template <class E>
  bool Enum(const Json& object, const char* name, std::string_view path, E& out) {
    int value = static_cast<int>(out);
    if (!Int(object, name, path, value)) return false;
    out = static_cast<E>(value);
    return true;
  }

  bool Bool(const Json& object, const char* name, std::string_view path, bool& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return Fail(path, "is not true or false");
    out = it->get<bool>();
    return true;
  }

  bool Float(const Json& object, const char* name, std::string_view path, float& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (it->is_number()) {
      out = it->get<float>();
      return true;
    }
    // Non-finite floats are written as these strings.
    if (it->is_string()) {
      const std::string& s = it->get_ref<const std::string&>();
      if (s == "NaN") return out = std::numeric_limits<float>::quiet_NaN(), true;
      if (s == "Infinity") return out = std::numeric_limits<float>::infinity(), true;
      if (s == "-Infinity") return out = -std::numeric_limits<float>::infinity(), true;
    }
    return Fail(path, "is not a number");
  }

  // Null when the member is missing; false when it is there but not an object.
  bool Object(const Json& object, const char* name, std::string_view path, const Json*& out) {
    out = nullptr;
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_object()) return Fail(path, "is not an object");
    out = &*it;
    return true;
  }

  bool Array(const Json& object, const char* name, std::string_view path, const Json*& out) {
    out = nullptr;
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array()) return Fail(path, "is not an array");
    out = &*it;
    return true;
  }

  bool ReadTrain(const Json& j, Train& train) {
    return Enum(j, "TrainType", "Train.TrainType", train.TrainType) &&
           Int(j, "TrainHp", "Train.TrainHp", train.TrainHp) &&
           Int(j, "TrainDamage", "Train.TrainDamage", train.TrainDamage) &&
           Float(j, "TrainShield", "Train.TrainShield", train.TrainShield) &&
           Enum(j, "TrainLevelAtk", "Train.TrainLevelAtk", train.TrainLevelAtk) &&
           Enum(j, "TrainLevelHp", "Train.TrainLevelHp", train.TrainLevelHp);
  }

  bool ReadGun(const Json& j, const std::string& path, Gun& gun) {
    if (!j.is_object()) return Fail(path, "is not an object");
    if (!Bool(j, "HasUnlock", path + ".HasUnlock", gun.HasUnlock) || !Bool(j, "Equipp", path + ".Equipp", gun.Equipp))
      return false;
    const Json* data = nullptr;
    if (!Object(j, "GunData", path + ".GunData", data)) return false;
    if (data) {
      if (!Enum(*data, "GunType", path + ".GunData.GunType", gun.GunData.GunType) ||
          !Enum(*data, "GunLevel", path + ".GunData.GunLevel", gun.GunData.GunLevel) ||
          !Enum(*data, "GunRank", path + ".GunData.GunRank", gun.GunData.GunRank))
        return false;
    }
    return true;  // "Damage" and "SpeedShoot" are derived: ignored
  }

  bool ReadSupports(const Json& j, std::vector<SupportType>& out) {
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
      const Json& v = j[i];
      const std::string path = fmt::format("listSupportUnlocked[{}]", i);
      if (!v.is_number_integer()) return Fail(path, "is not an integer");
      const int64_t value = AsInt64(v);
      if (!FitsInt(value)) return Fail(path, "is out of the 32-bit range");
      out.push_back(static_cast<SupportType>(value));
    }
    return true;
  }
};

// Keeps one gun per type at its index: a record with too few, too many or misplaced guns takes
// each type's first stored gun and a fresh one for any type it lacks. Returns whether the stored
// list had to be changed.
bool PlaceGuns(const std::vector<Gun>& stored, UserData& record) {
  const UserData fresh;
  std::vector<Gun> placed = fresh.Guns;
  std::vector<bool> taken(placed.size(), false);
  for (const Gun& gun : stored) {
    const auto index = static_cast<size_t>(gun.GunData.GunType);
    if (static_cast<int>(gun.GunData.GunType) < 0 || index >= placed.size() || taken[index]) continue;
    placed[index] = gun;
    taken[index] = true;
  }
  bool changed = stored.size() != placed.size();
  for (size_t i = 0; i < stored.size() && !changed; ++i) changed = static_cast<size_t>(stored[i].GunData.GunType) != i;
  record.Guns = std::move(placed);
  return changed;
}

}  // namespace

void UserDataJson::AppendFloat(float value, std::string& out) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  // Shortest digits that read back as the same float, laid out as the record's writer does:
  // plain notation for decimal exponents -5 < e < 15, otherwise "d.dddE+XX".
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
  std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits += c;
  const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (negative) out += '-';
  if (exponent >= 15 || exponent <= -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return;
  }
  const auto intDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
    out += ".0";
  } else {
    out.append(digits, 0, intDigits);
    out += '.';
    out.append(digits, intDigits);
  }
}

std::string UserDataJson::Write(const UserData& record) {
  std::string out;
  out.reserve(640);
  WriteTo(record, out);
  return out;
}

void UserDataJson::WriteTo(const UserData& record, std::string& out) {
  out += "{\"listSupportUnlocked\":[";
  for (size_t i = 0; i < record.listSupportUnlocked.size(); ++i) {
    if (i > 0) out += ',';
    AppendEnum(record.listSupportUnlocked[i], out);
  }
  const Train& train = record.Train;
  out += "],\"Train\":{\"TrainType\":";
  AppendEnum(train.TrainType, out);
  out += ",\"TrainHp\":";
  AppendInt(train.TrainHp, out);
  out += ",\"TrainDamage\":";
  AppendInt(train.TrainDamage, out);
  out += ",\"TrainShield\":";
  AppendFloat(train.TrainShield, out);
  out += ",\"TrainLevelAtk\":";
  AppendEnum(train.TrainLevelAtk, out);
  out += ",\"TrainLevelHp\":";
  AppendEnum(train.TrainLevelHp, out);
  out += "},\"coin\":";
  AppendInt(record.coin, out);
  out += ",\"curentLevelNum\":";
  AppendInt(record.curentLevelNum, out);
  out += ",\"petCoin\":";
  AppendInt(record.petCoin, out);
  out += ",\"Guns\":[";
  for (size_t i = 0; i < record.Guns.size(); ++i) {
    if (i > 0) out += ',';
    WriteGun(record.Guns[i], out);
  }
  out += "],\"GunEquipped\":";
  if (const Gun* equipped = record.GunEquipped())
    WriteGun(*equipped, out);
  else
    out += "null";
  out += '}';
}

bool UserDataJson::Read(std::string_view text, UserData& record, std::string& error) {
  Json root;
  std::string parseError;
  if (!engine::ParseJson(text, root, parseError)) {
    error = "not JSON: " + parseError;
    return false;
  }
  Reader reader{error};
  if (!root.is_object()) return reader.Fail("(record)", "is not an object");

  UserData loaded;
  const Json* supports = nullptr;
  const Json* train = nullptr;
  const Json* guns = nullptr;
  if (!reader.Array(root, "listSupportUnlocked", "listSupportUnlocked", supports)) return false;
  if (supports && !reader.ReadSupports(*supports, loaded.listSupportUnlocked)) return false;
  if (!reader.Object(root, "Train", "Train", train)) return false;
  if (train && !reader.ReadTrain(*train, loaded.Train)) return false;
  if (!reader.Int(root, "coin", "coin", loaded.coin) ||
      !reader.Int(root, "curentLevelNum", "curentLevelNum", loaded.curentLevelNum) ||
      !reader.Int(root, "petCoin", "petCoin", loaded.petCoin))
    return false;
  if (!reader.Array(root, "Guns", "Guns", guns)) return false;
  if (guns) {
    std::vector<Gun> stored(guns->size());
    for (size_t i = 0; i < guns->size(); ++i)
      if (!reader.ReadGun((*guns)[i], fmt::format("Guns[{}]", i), stored[i])) return false;
    if (PlaceGuns(stored, loaded))
      engine::Debug::LogWarning(
          "userdata: \"Guns\" did not hold one gun per type in type order; rebuilt it from "
          "the first stored gun of each type, fresh guns for missing types");
  }
  // "GunEquipped" is derived from the guns: ignored.
  record = std::move(loaded);
  return true;
}
