#pragma once
// The pose of one skeleton instance: bone local positions, each slot's attachment and colour, the
// current skin and the skeleton's scale. Reads its rig's SkeletonData; a front end draws from it.
// Unknown skin or bone names are logged errors naming the rig, never exceptions.
//
// Two layers of bone pose: x and y are the game's (setup, or written by aiming code), and the
// animated offsets (`pose`) that animations lay over them for drawing. Game code reads only the
// first, so what is drawn never changes what happens.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Affine2.h"
#include "engine/animation/BoneTimeline.h"
#include "engine/animation/Skin.h"
#include "engine/core/Math.h"

namespace engine {

class SkeletonData;
struct BoneData;
struct SlotData;

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0.f, y = 0.f;  // local position, read and written by game code (aim bones)
  BonePose pose;           // animated offsets, written by posing for drawing
  Affine2 world;           // skeleton space, after UpdateWorldTransform
  const std::string& name() const;
  void SetToSetupPose();
};

struct Slot {
  const SlotData* data = nullptr;
  std::string attachmentName;  // the key looked up in skins; empty = nothing shown
  std::string attachment;      // what is drawn (the skin's entry); empty = nothing shown
  Color color;
  const std::string& name() const;
};

class Skeleton {
 public:
  Skeleton() = default;
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData* data() const { return data_.get(); }
  const std::string& rigName() const;

  float scaleX = 1.f, scaleY = 1.f;

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }

  // Null and a logged error when the rig has no such bone. The pointer stays valid for the
  // skeleton's lifetime.
  Bone* FindBone(std::string_view boneName);
  Slot* FindSlot(std::string_view slotName);
  // Bone position in skeleton space (parent offsets added, skeleton scale applied).
  Vector2 BoneWorldPosition(const Bone& bone) const;

  // Named skin of the rig ("default" included). False and a logged error on an unknown name; the
  // skin in use then stays.
  bool SetSkin(std::string_view skinName);
  // A skin built at run time (copied, so the caller's object may go away). Null removes the skin.
  void SetSkin(const Skin* skin);
  // A skin built at run time and kept by its builder for reuse: shared, not copied, so putting it
  // on again allocates nothing. Null removes the skin.
  void SetSkin(std::shared_ptr<const Skin> skin);
  const Skin* skin() const { return skin_; }
  std::string_view skinName() const;

  // The drawn attachment for (slot, name): current skin first, then the default skin.
  const std::string* GetAttachment(int slotIndex, std::string_view attachmentName) const;
  // Shows `attachmentName` on the slot; false (and nothing shown) when no skin has it.
  bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

  void SetBonesToSetupPose();
  // Setup colours and setup attachments, looked up through the current skin.
  void SetSlotsToSetupPose();
  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }

  // Animated offsets back to none (the game's bone positions are kept).
  void ResetPose();
  // Each bone's world transform from its parent's, its position, setup rotation and scale and
  // its animated offsets; the skeleton's scale applies at the root.
  void UpdateWorldTransform();
  // Where a part drawn on the bone in the setup pose is now: (posed world) x (setup world)^-1.
  Affine2 PartTransform(int boneIndex) const;
  // Per-bone work space for blending poses (three blocks of bone count), kept for reuse.
  BonePose* poseScratch(int block) { return poseScratch_.data() + static_cast<size_t>(block) * bones_.size(); }

 private:
  void ApplySkin(const Skin* newSkin);
  void ReserveAttachmentNames();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<BonePose> poseScratch_;
  const Skin* skin_ = nullptr;  // a skin of data_, customSkin_ or sharedSkin_
  std::unique_ptr<Skin> customSkin_;
  std::shared_ptr<const Skin> sharedSkin_;
};

}  // namespace engine
