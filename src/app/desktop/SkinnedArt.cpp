/*
 * Tries picture ids for a sprite in order of preference: the attachment in the slot named like the
 * end of the sprite's id, then the id joined with the skin's name, then the id itself. The first
 * two are used only if the art set has them, so a look without art falls through to the next.
 */
#include "app/desktop/SkinnedArt.h"

#include "app/desktop/ArtLibrary.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace desktop {

std::string_view SkinnedArt::LookOf(const ArtLibrary& art, const engine::SpriteRenderer& sprite) {
  const std::string_view id = sprite.sprite;
  // Ids without looks leave here, before the search for a rig.
  if (id.empty() || !art.HasLooks(id)) return id;
  // A part of a character (the banana-cat's head) is a child of the object that owns the rig.
  const auto* rig = sprite.gameObject()->GetComponentInParent<engine::SkeletonAnimation>();
  if (!rig || !rig->valid()) return id;
  const engine::Skeleton& skeleton = rig->skeleton();

  // "banana_cat/costume" gives the slot name "costume"; an id without a slash is used whole.
  const size_t slash = id.find_last_of('/');
  const std::string_view slotName = slash == std::string_view::npos ? id : id.substr(slash + 1);
  for (const engine::Slot& slot : skeleton.slots())
    if (slot.name() == slotName && !slot.attachment.empty() && art.Has(slot.attachment)) return slot.attachment;

  const std::string_view skin = skeleton.skinName();
  if (!skin.empty()) {
    key_.assign(id);
    key_ += '/';
    key_ += skin;
    if (art.Has(key_)) return key_;
  }
  return id;
}

const ArtPicture* SkinnedArt::Find(ArtLibrary& art, const engine::SpriteRenderer& sprite, float pixels) {
  return art.Find(LookOf(art, sprite), pixels);
}

}  // namespace desktop
