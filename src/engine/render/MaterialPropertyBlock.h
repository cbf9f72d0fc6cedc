#pragma once
// Named colour and float values that override a renderer's material for that renderer only (hit
// flashes, fill phases). Setting a name that is already present reuses its slot, so writing the
// same properties every frame allocates nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  enum class Kind { Color, Float };
  struct Property {
    std::string name;
    Kind kind = Kind::Float;
    Color color{0.f, 0.f, 0.f, 0.f};
    float value = 0.f;
  };

  void SetColor(std::string_view name, const Color& color);
  void SetFloat(std::string_view name, float value);
  // Missing names (or a name holding the other kind) read as clear colour and 0.
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
  bool HasColor(std::string_view name) const;
  bool HasFloat(std::string_view name) const;
  void Clear() { properties_.clear(); }
  // Room for that many properties, so setting them later allocates nothing.
  void Reserve(size_t properties) { properties_.reserve(properties); }
  bool isEmpty() const { return properties_.empty(); }

  // For renderers: every property in the order it was first set.
  const std::vector<Property>& properties() const { return properties_; }

 private:
  const Property* Find(std::string_view name) const;
  Property& Slot(std::string_view name);

  std::vector<Property> properties_;
};

}  // namespace engine
