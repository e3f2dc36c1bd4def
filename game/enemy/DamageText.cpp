/*
 * Shows a damage number as a row of sprites that shakes and drifts upwards. Enabling a DamageText
 * starts both tweens, and the end of the shake returns it to the pool; Init or ShowDamage fills in
 * the label that SpriteNumber draws.
 */
#include "game/enemy/DamageText.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Valdrin {

void SpriteNumber::Draw(engine::DrawList& list) {
  if (text.empty()) return;
  engine::Affine2 at = engine::WorldAffine(transform());
  // Centres the row: "125" with advance 0.78 starts at -0.78, so its characters sit at -0.78, 0
  // and 0.78. The early return for empty text keeps the unsigned size() - 1 from wrapping.
  float start = -0.5f * advance * static_cast<float>(text.size() - 1);
  for (size_t i = 0; i < text.size(); ++i) {
    engine::SpriteDraw s;
    s.spriteId = spritePrefix + text[i];
    s.transform = at * engine::Affine2::Translation({start + advance * static_cast<float>(i), 0});
    s.size = {glyphWidth, glyphHeight};
    s.color = color;
    list.AddWorld(std::move(s), sortingLayer, orderInLayer);
  }
}

void DamageText::Awake() {
  if (!textLabel) textLabel = GetComponentInChildren<SpriteNumber>(true);
}

void DamageText::Init(std::string_view txt, bool isCritical) {
  if (!textLabel) return;
  textLabel->text = std::string(txt);
  // Scale and colour are set on every call, so a reused label does not keep the look of an earlier
  // critical hit.
  textLabel->transform().SetLocalScale(glm::vec3(isCritical ? 1.5f : 1.0f));
  textLabel->color = isCritical ? critColor : normalColor;
}

void DamageText::ShowDamage(int damage, bool isCritical) {
  Init(std::to_string(damage), isCritical);
}

void DamageText::OnEnable() {
  // A number cut short by a level end kept the scale its shake had reached.
  transform().SetLocalScale(glm::vec3(1));
  auto& tweens = world().Get<engine::Tweens>();
  engine::Ref<DamageText> self(this);
  tweens.ShakeScale(transform(), lifeTime, glm::vec3(1), 10, 90, true).OnComplete([self] {
    if (!self) return;
    auto& spawn = self->world().Get<engine::SpawnService>();
    // A level end empties the pool first; the number is already back then.
    if (!spawn.IsSpawned(&self->gameObject())) return;
    spawn.Despawn(&self->gameObject());
  });
  // The target height is taken from the position at this moment, so the number has to be in place
  // before it is enabled.
  tweens.MoveY(transform(), transform().Position().y + rise, lifeTime)
      .SetEase(engine::Ease::OutCubic);
}

void DamageText::OnDisable() {
  world().Get<engine::Tweens>().Kill(gameObject());
}

}  // namespace Valdrin
