/*
 * Builds what a conversation needs on screen and in the level. BuildDialogueManager makes a canvas
 * with a speech bubble and a skip button and hands the widgets to one DialogueManager.
 * BuildSectionDialogues looks up each of the section's conversations in the world's LoadedContent
 * and, where it finds one, makes a hovering speaker and a trigger box that carries the lines. The
 * content has to be in the world before a section is built, or its dialogues are logged and left
 * out.
 */
#include "game/prefabs/DialoguePrefabs.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/config/Layers.h"
#include "game/config/LoadedContent.h"
#include "game/level/SectionData.h"
#include "game/prefabs/UiKit.h"
#include "game/ui/dialogue/DialogueManager.h"
#include "game/ui/dialogue/DialogueTrigger.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;

// The scout drone hovers on the spot.
class Hover : public engine::Behaviour {
 protected:
  // The offset in Update is added to this remembered position, not to the current one, so the
  // bobbing never drifts. The object must be in place before Start runs, since a later move would
  // be overwritten.
  void Start() override { rest_ = transform().LocalPosition(); }
  void Update() override {
    // At 2.2 radians a second one bob takes about 2.9 seconds, and 0.35 either way gives 0.7 units
    // of travel.
    auto t = static_cast<float>(world().time().TimeSinceStart());
    transform().SetLocalPosition(rest_ + glm::vec3(0, std::sin(t * 2.2f) * 0.35f, 0));
  }

 private:
  glm::vec3 rest_{0};
};

}  // namespace

void BuildDialogueManager(engine::World& world) {
  UiKit kit(world);
  GameObject* root = world.CreateObject("Dialogue");
  auto* canvas = root->AddComponent<engine::Canvas>();
  // Over the HUD's buttons; the manager hides it while a popup is open.
  canvas->sortOrder = 11;
  auto* manager = root->AddComponent<Conversations::DialogueManager>();
  manager->group = root->AddComponent<engine::CanvasGroup>();

  auto* bubble = kit.Panel(root, "Bubble", {0, 0}, {760, 190});
  auto* rect = bubble->gameObject().GetComponent<engine::UiRect>();
  // Pinned to a single canvas corner, so the bubble's position is a plain offset from that corner.
  // The pivot puts that point at the middle of the edge the tail hangs from.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->pivot = {0.5f, 1.0f};
  bubble->color = engine::Color::Rgb(0xF4F4F8);
  bubble->outline = engine::Color::Rgb(Style::kInk);
  bubble->outlineWidth = 4;
  bubble->raycastTarget = false;
  // The bubble is 190 high, so its edge lies 95 from the centre. The tail covers 88 to 128 and
  // overlaps the bubble by 7, which leaves no gap between them.
  kit.Sprite(&bubble->gameObject(), "Tail", "story.bubbleTail", {0, 108}, {60, 40});
  auto* name = kit.Label(&bubble->gameObject(), "Speaker", "", {-250, -68}, {240, 44}, 30);
  name->color = engine::Color::Rgb(0xB5472E);
  name->outlineWidth = 0;
  name->alignment = engine::TextAlign::Left;
  auto* text = kit.Label(&bubble->gameObject(), "Line", "", {0, 18}, {700, 120}, 34);
  text->color = engine::Color::Rgb(Style::kInk);
  text->outlineWidth = 0;
  text->alignment = engine::TextAlign::Left;
  text->wrap = true;
  manager->dialoguePopup = &bubble->gameObject();
  manager->speakerText = name;
  manager->dialogueText = text;

  // The click handler keeps a Ref and tests it, so a click that comes after the manager is gone
  // does nothing.
  engine::Ref<Conversations::DialogueManager> ref = manager;
  auto* skip = kit.TextButton(root, "Skip", "Skip", {-170, 260}, false,
                              [ref] {
                                if (ref) ref->OnSkip();
                              },
                              {220, 80});
  skip->gameObject().GetComponent<engine::UiRect>()->SetAnchors({1, 0}, {1, 0});
  skip->navigable = false;
  manager->skipButton = &skip->gameObject();
  // Only the two widgets start hidden. The root stays active because the manager itself lives on
  // it.
  bubble->gameObject().SetActive(false);
  skip->gameObject().SetActive(false);
}

void BuildSectionDialogues(GameObject& root, const Maps::SectionData& s) {
  engine::World& world = root.world();
  auto* loaded = world.TryGet<Content::LoadedContent>();
  for (size_t i = 0; i < s.dialogues.size(); ++i) {
    const Maps::DialogueData& d = s.dialogues[i];
    const Conversations::SentenceSO* lines = nullptr;
    if (loaded)
      if (auto it = loaded->content.dialogues.find(d.conversation);
          it != loaded->content.dialogues.end())
        lines = &it->second;
    // One unknown conversation, or no loaded content at all, costs only the dialogues concerned.
    // The index still advances, so if entry 0 is missing the first objects made are Speaker-1 and
    // Dialogue-1.
    if (!lines) {
      world.log().Error("{} {}: no conversation \"{}\" in records/dialogues.json", s.id,
                        d.source.where, d.conversation);
      continue;
    }
    GameObject* speaker = world.CreateObject(fmt::format("Speaker-{}", i), &root);
    speaker->transform().SetPosition({d.speaker.x, d.speaker.y, 0});
    GameObject* body = world.CreateObject("Drone", speaker);
    // Hovering at the hero's shoulder height, beside it rather than in front of its gun.
    body->transform().SetLocalPosition({0, 6.0f, 0});
    auto* sprite = body->AddComponent<engine::SpriteRenderer>();
    sprite->spriteId = "story.drone";
    sprite->size = {3.2f, 2.6f};
    sprite->sortingLayer = 6;
    // The bobbing is put on the child, so the speaker object that the trigger refers to stays
    // still.
    body->AddComponent<Hover>();

    GameObject* area = world.CreateObject(fmt::format("Dialogue-{}", i), &root);
    glm::vec2 c = d.area.Center();
    // The box gets a size but no offset, so its object has to stand at the centre of the area.
    area->transform().SetPosition({c.x, c.y, 0});
    area->layer = Layers::Trigger;
    auto* box = area->AddComponent<engine::BoxCollider>();
    box->size = d.area.Size();
    box->isTrigger = true;
    auto* trigger = area->AddComponent<Conversations::DialogueTrigger>();
    trigger->character2 = speaker;
    trigger->sentenceSO = *lines;
  }
}

}  // namespace Valdrin::Prefabs
