#pragma once
// Which picture a sprite shows when its object wears a skeleton. The game dresses its rigs by
// skin (a train's damage, a gun's rank, a pet's breed) and its slots by attachment (a
// banana-cat's body and outfit); the art set may hold a whole picture for that look beside the
// sprite's own, and then that picture is drawn:
//  - the attachment shown in the slot a sprite's id ends with: "banana_cat/costume" shows
//    "banana_cat/costume_banana_ripe" while the rig's costume slot holds that attachment;
//  - `<sprite>/<skin>` for the skin the skeleton wears: "train/Type_1/Car_1_60";
//  - else the sprite's own picture. Reads the world, writes nothing.

#include <string>
#include <string_view>

namespace engine {
class SpriteRenderer;
}

namespace desktop {

class ArtLibrary;
struct ArtPicture;

class SkinnedArt {
 public:
  // The id of the picture `sprite` shows (its own id when no look of it applies). The view is
  // valid until the next call.
  std::string_view LookOf(const ArtLibrary& art, const engine::SpriteRenderer& sprite);
  // That picture at about `pixels`, or null when the art set has none.
  const ArtPicture* Find(ArtLibrary& art, const engine::SpriteRenderer& sprite, float pixels);

 private:
  std::string key_;  // kept between calls: building a look's id allocates nothing once grown
};

}  // namespace desktop
