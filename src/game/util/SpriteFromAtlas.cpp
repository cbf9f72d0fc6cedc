/*
 * Resolves a sprite by atlas and sprite name once, at Start, and hands it to the component kind
 * chosen by typeRender.
 */
#include "game/util/SpriteFromAtlas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"

void SpriteFromAtlas::Start() {
  const engine::SpriteAtlas* found = engine::SpriteAtlases::Find(atlas);
  if (!found || !found->HasSprite(sprite_name)) {
    engine::Debug::LogWarning("SpriteFromAtlas on '{}': atlas '{}' has no sprite '{}'", gameObject()->name(), atlas,
                              sprite_name);
    return;
  }
  // Just the chosen kind is tried: an object set to UI that carries a SpriteRenderer instead keeps
  // its old sprite, without a warning.
  switch (typeRender) {
    case TypeRender::UI:
      if (auto* image = gameObject()->GetComponent<engine::UIImage>()) image->sprite = found->GetSprite(sprite_name);
      break;
    case TypeRender::Sprite_Render:
      if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>())
        sprite->sprite = found->GetSprite(sprite_name);
      break;
  }
}
