/*
 * Keeps named values in a list searched from the front. Setters go through Slot, which finds or
 * appends an entry, and readers go through Find, which adds nothing, so a name has one entry and
 * one current kind.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

const MaterialPropertyBlock::Property* MaterialPropertyBlock::Find(std::string_view name) const {
  for (const Property& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

// The reference lasts only until the list next grows or is cleared, so the setters write through
// it at once.
MaterialPropertyBlock::Property& MaterialPropertyBlock::Slot(std::string_view name) {
  for (Property& p : properties_)
    if (p.name == name) return p;
  properties_.push_back(Property{std::string(name)});
  return properties_.back();
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
  Property& p = Slot(name);
  // A name that held a float becomes a colour here, and GetFloat then returns 0 for it.
  p.kind = Kind::Color;
  p.color = color;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  Property& p = Slot(name);
  p.kind = Kind::Float;
  p.value = value;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->kind == Kind::Color ? p->color : Color{0.f, 0.f, 0.f, 0.f};
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->kind == Kind::Float ? p->value : 0.f;
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->kind == Kind::Color;
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->kind == Kind::Float;
}

}  // namespace engine
