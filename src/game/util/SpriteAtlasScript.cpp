/*
 * Resolves an atlas and a sprite by name once, at Start; a failed lookup is logged and leaves the
 * image untouched, while a missing UIImage is passed over silently.
 */
#include "game/util/SpriteAtlasScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UIImage.h"

void SpriteAtlasScript::Start() {
  const engine::SpriteAtlas* found = engine::SpriteAtlases::Find(atlas);
  if (!found || !found->HasSprite(sprite_name)) {
    engine::Debug::LogWarning("SpriteAtlasScript on '{}': atlas '{}' has no sprite '{}'", gameObject()->name(), atlas,
                              sprite_name);
    return;
  }
  if (auto* image = gameObject()->GetComponent<engine::UIImage>()) image->sprite = found->GetSprite(sprite_name);
}
