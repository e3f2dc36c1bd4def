/*
 * Builds the screen on which the player moves, resizes and fades the touch controls. The backdrop
 * and ground imitate the gameplay screen, a tool panel holds the sliders and buttons, and one
 * draggable piece is made per entry of TouchControlInfos. Nothing is decided here: buttons,
 * sliders and pieces all report to the PopupControlLayout, which receives references to the
 * widgets it has to update. The order in which the parts are created matters, because later ones
 * lie over earlier ones.
 */
#include "game/prefabs/ControlLayoutPrefab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/prefabs/UiKit.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/touch/PopupControlLayout.h"
#include "game/ui/touch/TouchLayout.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;

// Used as both the lower and upper anchor, so positions count from the parent's top left corner.
constexpr glm::vec2 kTopLeft{0, 0};

// A horizontal slider: a track that takes the pointer, a gold fill and a round handle.
engine::Slider* BuildSlider(const UiKit& kit, GameObject* parent, std::string name, glm::vec2 pos,
                            float width, float min, float max) {
  // The track spans the whole node and is the only part that takes the pointer; fill and handle
  // let it through, so a press anywhere on the slider reaches the Slider component.
  GameObject* o = kit.Node(parent, std::move(name), pos, {width, 56});
  auto* track = o->AddComponent<engine::Image>();
  track->color = engine::Color::Rgb(Style::kInk);
  track->cornerRadius = 28;
  track->outline = engine::Color::Rgb(Style::kGold, 0.6f);
  track->outlineWidth = 3;
  GameObject* fillArea = kit.Fill(o, "FillArea");
  // Insets of 16 above and below leave a fill 56 - 32 = 24 high, for which the corner radius of 12
  // gives fully round ends.
  fillArea->GetComponent<engine::UiRect>()->Stretch(8, 16, 8, 16);
  GameObject* fill = kit.Fill(fillArea, "Fill");
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->color = engine::Color::Rgb(Style::kGold);
  fillImage->cornerRadius = 12;
  fillImage->raycastTarget = false;
  GameObject* handleArea = kit.Fill(o, "HandleArea");
  // The same side insets of 8 as the fill area, so the handle travels over the same length as the
  // fill's edge.
  handleArea->GetComponent<engine::UiRect>()->Stretch(8, 0, 8, 0);
  GameObject* handle = kit.Node(handleArea, "Handle", {0, 0}, {48, 0});
  auto* knob = handle->AddComponent<engine::Image>();
  knob->color = engine::Color::Rgb(Style::kText);
  knob->cornerRadius = 24;
  knob->outline = engine::Color::Rgb(Style::kInk);
  knob->outlineWidth = 3;
  knob->raycastTarget = false;
  auto* slider = o->AddComponent<engine::Slider>();
  slider->targetGraphic = track;
  slider->minValue = min;
  slider->maxValue = max;
  slider->fillRect = fill->GetComponent<engine::UiRect>();
  slider->handleRect = handle->GetComponent<engine::UiRect>();
  // The range is set first, so the starting value lies inside it, and no listener is called for
  // it.
  slider->SetValueWithoutNotify(max);
  return slider;
}

// The control's look on the gameplay screen, drawn at its unscaled size.
void DrawPiece(const UiKit& kit, GameObject* piece, const UI::TouchControlInfo& info) {
  // The joystick and the item slots are drawn from several sprites, the other controls from one.
  // What the record's sprite means differs: for an item it is the icon on top of the slot, for a
  // plain control the whole picture, and for the joystick it is not used.
  auto* image = piece->AddComponent<engine::Image>();
  std::string id(info.id);
  if (id == UI::kJoystickControl) {
    image->spriteId = "ui.joystick.base";
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: "Item1" passes, "UseItem" does not.
    kit.Sprite(piece, "Knob", "ui.joystick.knob", {0, 0}, {140, 140});
  } else if (id.rfind("Item", 0) == 0) {
    image->spriteId = "ui.item.slot";
    kit.Sprite(piece, "Button", "ui.button.item", {0, 0}, info.size);
    kit.Sprite(piece, "Icon", std::string(info.sprite), {0, 0}, {84, 84});
  } else {
    image->spriteId = std::string(info.sprite);
  }
}

}  // namespace

// Builds the editor window hidden parts and all in one go; the widgets are stored in the editor as
// they are made, so its handlers can rely on them afterwards.
void BuildControlLayoutEditor(const UiKit& kit, GameObject* layer) {
  auto* editor = MakeWindow<UI::PopupControlLayout>(kit, layer, "PopupControlLayout");
  GameObject* root = &editor->gameObject();
  // A full screen of its own: no slide in from off-screen.
  root->GetComponent<Tessary::UI::InOutUIAnimation>()->useMove = false;
  kit.Backdrop(root, "Backdrop", engine::Color::Rgb(Style::kNight));
  // The ground line of a level, so the pictures read as the gameplay screen.
  GameObject* ground = kit.Node(root, "Ground", {0, 0}, {0, 0});
  // With a size of zero the anchors alone set the rectangle: the lowest 22 percent of the screen
  // at full width, whatever the resolution.
  ground->GetComponent<engine::UiRect>()->SetAnchors({0, 0.78f}, {1, 1});
  auto* earth = ground->AddComponent<engine::Image>();
  earth->color = engine::Color::Rgb(0x5A3E2B, 0.55f);
  earth->raycastTarget = false;

  // The quest button does not move: shown faded where it is.
  auto* quest = kit.Sprite(root, "Quest", "ui.button.quest", {80, 90}, {110, 110});
  // Anchored to the corner, so that {80, 90} counts from there, as the positions of the movable
  // pieces do.
  quest->gameObject().GetComponent<engine::UiRect>()->SetAnchors(kTopLeft, kTopLeft);
  quest->color = {1, 1, 1, 0.4f};

  GameObject* panel = &kit.Panel(root, "Tools", {0, 215}, {1160, 400})->gameObject();
  // Hung from the top centre: with its middle at 215 and a height of 400 the panel reaches from 15
  // to 415 below the top edge.
  panel->GetComponent<engine::UiRect>()->SetAnchors({0.5f, 0}, {0.5f, 0});
  editor->titleText = kit.Label(panel, "Title", "Control layout", {0, -150}, {1000, 64}, 48);

  kit.TextButton(panel, "Previous", "<", {-500, -65}, false,
                 Call(editor, &UI::PopupControlLayout::OnPreviousClick), {90, 80});
  editor->selectedText = kit.Label(panel, "Selected", "", {-310, -65}, {270, 70}, 36);
  kit.TextButton(panel, "Next", ">", {-120, -65}, false,
                 Call(editor, &UI::PopupControlLayout::OnNextClick), {90, 80});

  // The rules hold factors while the sliders and their labels work in percent, hence the times
  // 100: a scale limit of 0.5 becomes 50. The handlers receive percent values too.
  const auto& rules = UI::TouchLayoutRules();
  kit.Label(panel, "SizeLabel", "Size", {30, -65}, {160, 60}, 36);
  editor->sizeSlider =
      BuildSlider(kit, panel, "Size", {280, -65}, 300, rules.minScale * 100, rules.maxScale * 100);
  editor->sizeText = kit.Label(panel, "SizeValue", "100 %", {500, -65}, {120, 60}, 34);
  kit.Label(panel, "OpacityLabel", "Opacity", {30, 15}, {160, 60}, 36);
  editor->opacitySlider = BuildSlider(kit, panel, "Opacity", {270, 15}, 280, rules.minOpacity * 100,
                                      rules.maxOpacity * 100);
  editor->opacityText = kit.Label(panel, "OpacityValue", "100 %", {500, 15}, {120, 60}, 34);
  // The listeners hold a reference they can test, so a slider event after the editor is gone does
  // nothing.
  engine::Ref<UI::PopupControlLayout> ref = editor;
  editor->sizeSlider->onValueChanged.AddListener([ref](float v) {
    if (ref) ref->OnSizeChanged(v);
  });
  editor->opacitySlider->onValueChanged.AddListener([ref](float v) {
    if (ref) ref->OnOpacityChanged(v);
  });

  kit.TextButton(panel, "Mirror", "Mirror", {-380, 90}, false,
                 Call(editor, &UI::PopupControlLayout::OnMirrorClick), {300, 90});
  kit.TextButton(panel, "Reset", "Reset", {0, 90}, false,
                 Call(editor, &UI::PopupControlLayout::OnResetClick), {300, 90});
  kit.TextButton(panel, "Done", "Done", {380, 90}, true,
                 Call(editor, &UI::PopupControlLayout::OnDoneClick), {300, 90});
  editor->statusText = kit.Label(panel, "Status", "", {0, 165}, {1100, 44}, 26);

  // Over the tool panel, so a control moved up there can still be taken back.
  GameObject* pieces = kit.Fill(root, "Pieces");
  editor->piecesGroup = pieces->AddComponent<engine::CanvasGroup>();
  for (const UI::TouchControlInfo& info : UI::TouchControlInfos()) {
    // The piece starts at the control's default centre and unscaled size, measured from the top
    // left corner.
    GameObject* piece =
        kit.Node(pieces, std::string(info.id), info.defaultCenter, info.size, kTopLeft);
    DrawPiece(kit, piece, info);
    auto* drag = piece->AddComponent<UI::LayoutPiece>();
    // The same id is the key in the editor's pieces, which ties a dragged piece to its entry
    // there.
    drag->control = std::string(info.id);
    drag->editor = editor;
    editor->pieces.emplace(std::string(info.id), piece->GetComponent<engine::UiRect>());
  }
  // Created after the pieces, so the frame lies over them, and it ignores the pointer, so a press
  // inside it still reaches the piece below. Its size here is only a starting value.
  GameObject* frame = kit.Node(root, "Selection", {0, 0}, {100, 100}, kTopLeft);
  auto* outline = frame->AddComponent<engine::Image>();
  outline->color = engine::Color::Rgb(Style::kGold, 0.12f);
  outline->cornerRadius = 24;
  outline->raycastTarget = false;
  editor->selectionFrame = outline;
}

}  // namespace Valdrin::Prefabs
