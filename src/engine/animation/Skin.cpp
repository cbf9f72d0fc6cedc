/*
 * Maps a slot and attachment name to the path to draw, in a sorted map that can be searched
 * without allocating a key.
 */
#include "engine/animation/Skin.h"

namespace engine {

namespace {
// Lets a (slot, string_view) pair find a (slot, string) key without building a string.
struct KeyView {
  int slot;
  std::string_view name;
};
// Both overloads must order keys as std::pair does, slot first and then name, or find would miss
// entries: (1, "b") sorts before (2, "a").
bool operator<(const Skin::Key& a, const KeyView& b) {
  return a.first != b.slot ? a.first < b.slot : a.second < b.name;
}
bool operator<(const KeyView& a, const Skin::Key& b) {
  return a.slot != b.first ? a.slot < b.first : a.name < b.second;
}
}  // namespace

void Skin::SetAttachment(int slotIndex, std::string_view attachmentName, std::string_view attachmentPath) {
  auto it = attachments_.find(KeyView{slotIndex, attachmentName});
  if (it != attachments_.end()) {
    // Overwrites the string in place, so a pointer from GetAttachment stays valid and shows the
    // new path.
    it->second.assign(attachmentPath);
    return;
  }
  attachments_.emplace(Key{slotIndex, std::string(attachmentName)}, std::string(attachmentPath));
}

const std::string* Skin::GetAttachment(int slotIndex, std::string_view attachmentName) const {
  auto it = attachments_.find(KeyView{slotIndex, attachmentName});
  return it == attachments_.end() ? nullptr : &it->second;
}

void Skin::AddSkin(const Skin& other) {
  for (const auto& [key, path] : other.attachments_) attachments_[key] = path;
}

}  // namespace engine
