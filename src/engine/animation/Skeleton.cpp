/*
 * Builds and updates one instance of a rig's skeleton. The constructor sizes bones and slots from
 * the shared rig data and puts them in the setup pose, and the name lookups, skin changes and
 * attachment changes then work on those arrays. Slots hold copies of the attachment strings, so
 * changing the skin has to rewrite what they show. For drawing, the animated offsets are reset,
 * filled by animation code and then turned into world transforms by UpdateWorldTransform, which
 * PartTransform depends on.
 */
#include "engine/animation/Skeleton.h"

#include "engine/animation/SkeletonData.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The name getters return references, so the case without data needs a string that outlives the
// call.
const std::string kNoName;
}

const std::string& Bone::name() const { return data ? data->name : kNoName; }

// Restores only the position: setup rotation and scale are read from the rig data in
// UpdateWorldTransform, and the animated offsets are left alone.
void Bone::SetToSetupPose() {
  if (!data) return;
  x = data->x;
  y = data->y;
}

const std::string& Slot::name() const { return data ? data->name : kNoName; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) return;
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    // Bones and slots point into the rig data, which data_ keeps alive for as long as the skeleton
    // holds it.
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  // Three blocks laid end to end: with 20 bones this is 60 entries, and block 2 starts at entry
  // 40.
  poseScratch_.resize(bones_.size() * 3);
  ReserveAttachmentNames();
  SetToSetupPose();
  UpdateWorldTransform();
}

// Each slot gets room for the longest name any of the rig's skins can show in it, so changing
// skins (a pooled character dressed anew) copies names into place without allocating.
void Skeleton::ReserveAttachmentNames() {
  auto room = [this](const Skin& skin) {
    for (const auto& [key, path] : skin.attachments()) {
      if (key.first < 0 || key.first >= static_cast<int>(slots_.size())) continue;
      Slot& slot = slots_[static_cast<size_t>(key.first)];
      if (slot.attachmentName.capacity() < key.second.size()) slot.attachmentName.reserve(key.second.size());
      if (slot.attachment.capacity() < path.size()) slot.attachment.reserve(path.size());
    }
  };
  room(data_->defaultSkin);
  for (const auto& skin : data_->skins)
    if (skin) room(*skin);
}

const std::string& Skeleton::rigName() const { return data_ ? data_->name : kNoName; }

Bone* Skeleton::FindBone(std::string_view boneName) {
  for (Bone& b : bones_)
    if (b.name() == boneName) return &b;
  Debug::LogError("skeleton '{}': no bone named '{}'", rigName(), boneName);
  return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view slotName) {
  for (Slot& s : slots_)
    if (s.name() == slotName) return &s;
  Debug::LogError("skeleton '{}': no slot named '{}'", rigName(), slotName);
  return nullptr;
}

// Sums plain x and y up the parent chain, ignoring rotation, bone scale and animated offsets. A
// bone at (2, 1) under a root at (1, 0) with scaleX -1 gives (-3, 1).
Vector2 Skeleton::BoneWorldPosition(const Bone& bone) const {
  Vector2 p(0.f);
  // Parents come before children, so the chain ends; the guard only protects against bad data.
  const Bone* b = &bone;
  for (size_t guard = 0; b && guard <= bones_.size(); ++guard) {
    p += Vector2(b->x, b->y);
    b = b->parent >= 0 ? &bones_[b->parent] : nullptr;
  }
  return {p.x * scaleX, p.y * scaleY};
}

void Skeleton::ResetPose() {
  for (Bone& b : bones_) b.pose = {};
}

void Skeleton::UpdateWorldTransform() {
  // Stands in as the parent of every parentless bone, so the skeleton's scale reaches each chain
  // exactly once.
  const Affine2 root = Affine2::Scale(scaleX, scaleY);
  for (Bone& b : bones_) {
    const BoneData& d = *b.data;
    const Affine2 local = Affine2::FromPose(b.x + b.pose.x, b.y + b.pose.y, d.rotation + b.pose.rotation,
                                            d.scaleX * b.pose.scaleX, d.scaleY * b.pose.scaleY);
    // Parents come before their children in the rig, so theirs is already up to date.
    const bool hasParent = b.parent >= 0 && static_cast<size_t>(b.parent) < bones_.size();
    b.world = (hasParent ? bones_[static_cast<size_t>(b.parent)].world : root) * local;
  }
}

Affine2 Skeleton::PartTransform(int boneIndex) const {
  if (boneIndex < 0 || static_cast<size_t>(boneIndex) >= bones_.size()) return {};
  const Bone& b = bones_[static_cast<size_t>(boneIndex)];
  // The right-hand factor acts first: it takes the part from its setup placement into the bone's
  // own space, and the current world transform then places it.
  return b.world * b.data->inverseSetupWorld;
}

std::string_view Skeleton::skinName() const { return skin_ ? std::string_view(skin_->name()) : std::string_view(); }

bool Skeleton::SetSkin(std::string_view skinName) {
  const Skin* skin = data_ ? data_->FindSkin(skinName) : nullptr;
  if (!skin) {
    Debug::LogError("skeleton '{}': no skin named '{}'", rigName(), skinName);
    return false;
  }
  ApplySkin(skin);
  return true;
}

void Skeleton::SetSkin(const Skin* skin) {
  if (!skin) {
    // Slots keep the strings they already hold; later lookups use the default skin alone.
    skin_ = nullptr;
    return;
  }
  // A skin owned by the rig lives as long as data_, so it is used in place without a copy.
  if (data_ && (skin == &data_->defaultSkin || skin == data_->FindSkin(skin->name()))) {
    ApplySkin(skin);
    return;
  }
  // Keep the outgoing skin alive while the slots are compared against it.
  auto copy = std::make_unique<Skin>(*skin);
  ApplySkin(copy.get());
  // Moving the pointer leaves the Skin at the same address, so skin_, set by ApplySkin, stays
  // valid.
  customSkin_ = std::move(copy);
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
  if (!skin) {
    skin_ = nullptr;
    return;
  }
  // The outgoing skin stays alive while the slots are compared against it.
  std::shared_ptr<const Skin> outgoing = std::move(sharedSkin_);
  ApplySkin(skin.get());
  sharedSkin_ = std::move(skin);
}

// Must run while the old skin is still alive, because its entries decide which slots change.
void Skeleton::ApplySkin(const Skin* newSkin) {
  if (!data_) return;
  if (skin_) {
    // Swap only what the old skin was showing, so parts an animation hid stay hidden.
    for (const auto& [key, path] : skin_->attachments()) {
      const int slotIndex = key.first;
      if (slotIndex < 0 || slotIndex >= static_cast<int>(slots_.size())) continue;
      Slot& slot = slots_[slotIndex];
      // Both name and path must match: a slot that is hidden, or shows the default skin's entry
      // under the same name, is left as it is.
      if (slot.attachmentName != key.second || slot.attachment != path) continue;
      if (const std::string* replacement = newSkin->GetAttachment(slotIndex, key.second))
        slot.attachment = *replacement;
    }
  } else {
    // With no skin in use there is nothing to compare against, so the setup attachments that the
    // new skin supplies are put on, even in slots that were cleared.
    for (size_t i = 0; i < slots_.size(); ++i) {
      const std::string& setup = data_->slots[i].attachment;
      if (setup.empty()) continue;
      if (const std::string* a = newSkin->GetAttachment(static_cast<int>(i), setup)) {
        slots_[i].attachmentName = setup;
        slots_[i].attachment = *a;
      }
    }
  }
  skin_ = newSkin;
}

const std::string* Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
  if (!data_ || attachmentName.empty()) return nullptr;
  if (skin_)
    if (const std::string* a = skin_->GetAttachment(slotIndex, attachmentName)) return a;
  return data_->defaultSkin.GetAttachment(slotIndex, attachmentName);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  Slot* slot = FindSlot(slotName);
  if (!slot) return false;
  // The slot's position in the vector is the index that skins use in their keys.
  const int index = static_cast<int>(slot - slots_.data());
  if (attachmentName.empty()) {
    slot->attachmentName.clear();
    slot->attachment.clear();
    return true;
  }
  const std::string* a = GetAttachment(index, attachmentName);
  if (!a) {
    Debug::LogError("skeleton '{}': slot '{}' has no attachment '{}' in skin '{}' or the default skin", rigName(),
                    slotName, attachmentName, skinName());
    return false;
  }
  slot->attachmentName.assign(attachmentName);
  slot->attachment = *a;
  return true;
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    slot.color = slot.data->color;
    const std::string& setup = slot.data->attachment;
    // An empty setup name finds nothing, so such a slot ends up cleared, as does one whose name
    // neither skin has.
    const std::string* a = GetAttachment(static_cast<int>(i), setup);
    if (a) {
      slot.attachmentName = setup;
      slot.attachment = *a;
    } else {
      slot.attachmentName.clear();
      slot.attachment.clear();
    }
  }
}

}  // namespace engine
