#include "game/data/UserDataJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/StaticValue.h"
#include "game/data/RecordEnumNames.h"
#include "game/data/SupportType.h"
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

// Reads each member against the record's rules. A member of the wrong kind or outside its range
// is damage: it is noted and keeps the value the caller put there (the fresh one), so one bad
// member never costs the player the rest of the record.
struct Reader {
  std::vector<std::string>& damage;

  void Damaged(std::string_view path, std::string_view reason) {
    damage.push_back(fmt::format("\"{}\" {}", path, reason));
  }

  // The member's integer when it is one within [min, max]; nothing (and a note) otherwise.
  std::optional<int> IntIn(const Json& v, std::string_view path, int64_t min, int64_t max) {
    if (!v.is_number_integer()) {
      Damaged(path, "is not an integer");
      return std::nullopt;
    }
    const int64_t value = AsInt64(v);
    if (value < min || value > max) {
      Damaged(path, fmt::format("is {}, outside {} to {}", value, min, max));
      return std::nullopt;
    }
    return static_cast<int>(value);
  }

  // False when the member is missing or damaged; `out` is then left alone.
  bool Int(const Json& object, const char* name, std::string_view path, int& out, int64_t min = INT32_MIN,
           int64_t max = INT32_MAX) {
    auto it = object.find(name);
    if (it == object.end()) return false;
    std::optional<int> value = IntIn(*it, path, min, max);
    if (value) out = *value;
    return value.has_value();
  }

  // Enumerations hold one of their enumerators' values (or fewer, with `count`).
  template <class E>
  void Enum(const Json& object, const char* name, std::string_view path, E& out,
            size_t count = EnumNames<E>::names.size()) {
    int value = static_cast<int>(out);
    if (Int(object, name, path, value, EnumNames<E>::first, EnumNames<E>::first + static_cast<int64_t>(count) - 1))
      out = static_cast<E>(value);
  }

  void Bool(const Json& object, const char* name, std::string_view path, bool& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (it->is_boolean())
      out = it->get<bool>();
    else
      Damaged(path, "is not true or false");
  }

  // Non-negative and finite; the writer stores non-finite floats as "NaN" and "Infinity".
  void Seconds(const Json& object, const char* name, std::string_view path, float& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (!it->is_number()) {
      Damaged(path, it->is_string() ? "is not a finite number" : "is not a number");
      return;
    }
    const double value = it->get<double>();
    if (!(value >= 0.0 && value <= std::numeric_limits<float>::max())) {
      Damaged(path, fmt::format("is {}, outside 0 to {}", it->dump(), std::numeric_limits<float>::max()));
      return;
    }
    out = static_cast<float>(value);
  }

  // Null when the member is missing or is not of that kind (then noted).
  const Json* Member(const Json& object, const char* name, std::string_view path, bool array) {
    auto it = object.find(name);
    if (it == object.end()) return nullptr;
    if (array ? it->is_array() : it->is_object()) return &*it;
    Damaged(path, array ? "is not an array" : "is not an object");
    return nullptr;
  }

  void ReadTrain(const Json& j, Train& train) {
    Enum(j, "TrainType", "Train.TrainType", train.TrainType);
    Enum(j, "TrainLevelAtk", "Train.TrainLevelAtk", train.TrainLevelAtk);
    Enum(j, "TrainLevelHp", "Train.TrainLevelHp", train.TrainLevelHp);
    // Hit points and damage come from the level's formula when the stored ones are missing or bad.
    train.TrainHp = StaticValue::CongThucHpCar(static_cast<int>(train.TrainLevelHp));
    train.TrainDamage = StaticValue::CongThucDameCar(static_cast<int>(train.TrainLevelAtk));
    Int(j, "TrainHp", "Train.TrainHp", train.TrainHp, 1);
    Int(j, "TrainDamage", "Train.TrainDamage", train.TrainDamage, 0);
    Seconds(j, "TrainShield", "Train.TrainShield", train.TrainShield);
  }

  // A gun starts as the fresh gun of its type; false when it cannot be placed (not an object, or
  // no usable type).
  bool ReadGun(const Json& j, const std::string& path, const UserData& fresh, Gun& gun) {
    if (!j.is_object()) {
      Damaged(path, "is not an object");
      return false;
    }
    const Json* data = Member(j, "GunData", path + ".GunData", false);
    if (!data && j.contains("GunData")) return false;
    int type = static_cast<int>(GunType::Type_1);
    // The record holds exactly the three guns Type_1 to Type_3.
    if (data && data->contains("GunType") && !Int(*data, "GunType", path + ".GunData.GunType", type, 0, 2))
      return false;
    gun = fresh.Guns[static_cast<size_t>(type)];
    Bool(j, "HasUnlock", path + ".HasUnlock", gun.HasUnlock);
    Bool(j, "Equipp", path + ".Equipp", gun.Equipp);
    if (data) {
      Enum(*data, "GunLevel", path + ".GunData.GunLevel", gun.GunData.GunLevel);
      Enum(*data, "GunRank", path + ".GunData.GunRank", gun.GunData.GunRank);
    }
    return true;  // "Damage" and "SpeedShoot" are derived: ignored
  }

  void ReadSupports(const Json& j, std::vector<SupportType>& out) {
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string path = fmt::format("listSupportUnlocked[{}]", i);
      std::optional<int> value = IntIn(j[i], path, EnumNames<SupportType>::first,
                                       EnumNames<SupportType>::first + EnumNames<SupportType>::names.size() - 1);
      if (!value) continue;
      const auto type = static_cast<SupportType>(*value);
      if (std::find(out.begin(), out.end(), type) != out.end())
        Damaged(path, fmt::format("repeats {}", EnumName(type)));
      else
        out.push_back(type);
    }
  }

  // One gun per type at its index: each type's first stored gun, a fresh one for a type the
  // list lacks; exactly one of them equipped.
  void PlaceGuns(const std::vector<Gun>& stored, size_t storedCount, const UserData& fresh, UserData& record) {
    std::vector<Gun> placed = fresh.Guns;
    std::vector<bool> taken(placed.size(), false);
    bool inOrder = stored.size() == storedCount;
    for (size_t i = 0; i < stored.size(); ++i) {
      const auto index = static_cast<size_t>(stored[i].GunData.GunType);
      inOrder = inOrder && index == i;
      if (taken[index]) continue;
      placed[index] = stored[i];
      taken[index] = true;
    }
    if (!inOrder || storedCount != placed.size())
      Damaged("Guns",
              "does not hold one gun per type in type order; rebuilt from the first stored gun of each "
              "type, fresh guns for missing types");
    const auto equipped = std::count_if(placed.begin(), placed.end(), [](const Gun& g) { return g.Equipp; });
    if (equipped != 1) {
      Damaged("Guns", equipped == 0 ? "has no equipped gun; the first unlocked one is equipped"
                                    : "has more than one equipped gun; the first is kept");
      auto chosen = std::find_if(placed.begin(), placed.end(),
                                 [equipped](const Gun& g) { return equipped == 0 ? g.HasUnlock : g.Equipp; });
      if (chosen == placed.end()) chosen = placed.begin();
      for (Gun& g : placed) g.Equipp = false;
      chosen->Equipp = true;
    }
    record.Guns = std::move(placed);
  }
};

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

bool UserDataJson::Read(std::string_view text, UserData& record, std::string& error, std::vector<std::string>& damage) {
  Json root;
  std::string parseError;
  if (!engine::ParseJson(text, root, parseError)) {
    error = "not JSON: " + parseError;
    return false;
  }
  if (!root.is_object()) {
    error = "member \"(record)\" is not an object";
    return false;
  }
  Reader reader{damage};
  const UserData fresh;
  UserData loaded;
  if (const Json* supports = reader.Member(root, "listSupportUnlocked", "listSupportUnlocked", true))
    reader.ReadSupports(*supports, loaded.listSupportUnlocked);
  if (const Json* train = reader.Member(root, "Train", "Train", false)) reader.ReadTrain(*train, loaded.Train);
  reader.Int(root, "coin", "coin", loaded.coin, 0);
  reader.Int(root, "curentLevelNum", "curentLevelNum", loaded.curentLevelNum, 1, StaticValue::level_end);
  reader.Int(root, "petCoin", "petCoin", loaded.petCoin, 0);
  if (const Json* guns = reader.Member(root, "Guns", "Guns", true)) {
    std::vector<Gun> stored;
    for (size_t i = 0; i < guns->size(); ++i) {
      Gun gun;
      if (reader.ReadGun((*guns)[i], fmt::format("Guns[{}]", i), fresh, gun)) stored.push_back(gun);
    }
    reader.PlaceGuns(stored, guns->size(), fresh, loaded);
  }
  // "GunEquipped" is derived from the guns: ignored.
  record = std::move(loaded);
  return true;
}
