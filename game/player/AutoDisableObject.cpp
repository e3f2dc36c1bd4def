/*
 * Two behaviours for short-lived effects, each set up again by OnEnable so that a reused copy
 * starts afresh: one times its own removal, the other animates scale and alpha.
 */
#include "game/player/AutoDisableObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/core/Extentions.h"

namespace Valdrin {

void AutoDisableObject::OnEnable() {
  engine::GameObject* self = &gameObject();
  Tessary::Utilities::Extentions::StartDelayAction(this, lifeTime, [this, self] {
    if (!world().Get<engine::SpawnService>().Despawn(self)) self->SetActive(false);
  });
}

void FlashSprite::OnEnable() {
  age_ = 0;
  transform().SetLocalScale({startScale, startScale, 1});
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = 1;
}

void FlashSprite::Update() {
  age_ += world().time().DeltaTime();
  // A lifetime of zero or less counts as finished, which avoids a division by zero. With the
  // defaults, an age of 0.1 gives t = 0.4, scale 0.88 and alpha 0.6.
  float t = lifeTime > 0 ? std::min(age_ / lifeTime, 1.0f) : 1.0f;
  float s = startScale + (endScale - startScale) * t;
  transform().SetLocalScale({s, s, 1});
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = 1 - t;
}

}  // namespace Valdrin
