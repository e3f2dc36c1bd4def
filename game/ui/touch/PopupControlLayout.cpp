/*
 * Edits a private copy of the layout and hands it to the store only when the player is done. The
 * pieces forward pointer events, and drags, slider moves, mirror and reset each change the copy
 * under the shared layout rules, then redraw the widgets from it. A drag may pass over other
 * controls, since overlap is settled on release, while a size or mirror that breaks the rules is
 * refused at once. One pointer owns a drag from press to release.
 */
#include "game/ui/touch/PopupControlLayout.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/touch/TouchLayout.h"

namespace Valdrin::UI {

namespace {

constexpr engine::Color kClear = engine::Color::Rgb(0xF2C14E);
// The refused state must not hang on red against green alone: a different hue and a thicker
// frame.
constexpr engine::Color kRefused = engine::Color::Rgb(0xD7263D);
constexpr std::string_view kHint = "Drag a control to move it. Pick one to change its size.";

}  // namespace

// Only the press names the control; later events are matched by pointer id alone.
void LayoutPiece::OnPointerDown(const engine::PointerEvent& event) {
  if (auto* e = editor.Get()) e->BeginDrag(control, event.pointerId, event.position);
}

void LayoutPiece::OnDrag(const engine::PointerEvent& event) {
  if (auto* e = editor.Get()) e->Drag(event.pointerId, event.position);
}

void LayoutPiece::OnPointerUp(const engine::PointerEvent& event) {
  if (auto* e = editor.Get()) e->EndDrag(event.pointerId);
}

const std::string& PopupControlLayout::Status() const {
  return status_;
}

// Each opening takes a fresh copy for the present orientation and forgets any unfinished drag,
// while the selection survives from the last time. A problem from reading the saved file takes the
// place of the usual hint.
void PopupControlLayout::OnEnable() {
  const auto& store = world().Get<TouchLayoutStore>();
  orientation_ = store.CurrentOrientation();
  layout_ = store.Layout(orientation_);
  dragPointer_ = -1;
  coveredBy_.reset();
  if (selected_.empty()) selected_ = std::string(TouchControlInfos().front().id);
  if (titleText)
    titleText->text = orientation_ == engine::ScreenOrientation::portrait
                          ? "Control layout (upright screen)"
                          : "Control layout (wide screen)";
  SetStatus(store.Message().empty() ? std::string(kHint) : store.Message());
  Refresh();
}

std::string PopupControlLayout::LabelOf(const std::string& control) const {
  if (const TouchControlInfo* info = FindTouchControl(control)) return std::string(info->label);
  return control;
}

void PopupControlLayout::SetStatus(std::string text) {
  status_ = std::move(text);
  if (statusText) statusText->text = status_;
}

void PopupControlLayout::Select(const std::string& control) {
  if (!layout_.places.contains(control)) return;
  selected_ = control;
  Refresh();
}

void PopupControlLayout::Step(int by) {
  auto infos = TouchControlInfos();
  int count = static_cast<int>(infos.size());
  int at = 0;
  for (int i = 0; i < count; ++i)
    if (infos[i].id == selected_) at = i;
  // Adding `count` before the second remainder keeps a step back from going negative: with 13
  // controls, -1 from index 0 gives (-1 + 13) % 13 = 12, the last one.
  Select(std::string(infos[((at + by) % count + count) % count].id));
}

void PopupControlLayout::OnSizeChanged(float percent) {
  auto it = layout_.places.find(selected_);
  if (it == layout_.places.end()) return;
  const engine::ControlLayoutRules& rules = TouchLayoutRules();
  engine::ControlPlace grown = it->second;
  // The slider value becomes a whole percent before it is limited, so 87.6 is kept as 0.88.
  grown.scale = std::clamp(std::round(percent) / 100.0f, rules.minScale, rules.maxScale);
  // Growing at an edge pushes it inwards rather than off the screen.
  grown.center = rules.OnScreen(selected_, grown.center, grown.scale);
  if (auto other = rules.Covered(layout_, selected_, grown)) {
    SetStatus(fmt::format("{} cannot grow over {}.", LabelOf(selected_), LabelOf(*other)));
  } else {
    it->second = grown;
    SetStatus(std::string(kHint));
  }
  // Needed after a refusal as well: it puts the slider back to the size still in the layout.
  Refresh();
}

void PopupControlLayout::OnOpacityChanged(float percent) {
  const engine::ControlLayoutRules& rules = TouchLayoutRules();
  layout_.opacity = std::clamp(std::round(percent) / 100.0f, rules.minOpacity, rules.maxOpacity);
  Refresh();
}

void PopupControlLayout::OnMirrorClick() {
  // Mirroring a copy means a refusal leaves the edited layout untouched.
  engine::ControlLayout mirrored = layout_;
  MirrorTouchLayout(mirrored);
  // The pause and quest buttons stay put, so a control beside one may land on the other.
  if (auto problems = TouchLayoutRules().Problems(mirrored); !problems.empty()) {
    SetStatus(fmt::format("Cannot mirror: {}.", problems.front()));
    return;
  }
  layout_ = std::move(mirrored);
  SetStatus("Mirrored for the other hand. Press Mirror again to turn it back.");
  Refresh();
}

void PopupControlLayout::OnResetClick() {
  // Only the edited copy is reset; the stored layout stays until the editor is closed with done or
  // Back.
  layout_ = DefaultTouchLayout();
  SetStatus("The default layout is back.");
  Refresh();
}

void PopupControlLayout::OnDoneClick() {
  // A control still held over another must return to its clear place first, or the store would
  // refuse the whole layout. With no drag under way the pointer is -1 and this does nothing.
  EndDrag(dragPointer_);
  // Every change above keeps to the rules, so the store takes it.
  world().Get<TouchLayoutStore>().SetLayout(orientation_, layout_);
  if (auto* gm = GameManager::Existing(); gm && gm->uiManager) gm->uiManager->ClosePopUp(*this);
}

void PopupControlLayout::BeginDrag(const std::string& control, int pointerId, glm::vec2 at) {
  auto it = layout_.places.find(control);
  // A second finger is ignored while the first one still drags.
  if (dragPointer_ >= 0 || it == layout_.places.end()) return;
  dragPointer_ = pointerId;
  selected_ = control;
  // Keeps the control from jumping to the finger: gripped at x 320 with its centre at 300, the
  // offset is -20, so a finger at 420 puts the centre at 400.
  grabOffset_ = it->second.center - at;
  // The one in hand draws over the others.
  if (auto piece = pieces.find(control); piece != pieces.end() && piece->second)
    piece->second->transform().SetAsLastSibling();
  // The starting place is the fallback until the drag finds another clear one.
  lastClear_ = it->second.center;
  coveredBy_.reset();
  Refresh();
}

void PopupControlLayout::Drag(int pointerId, glm::vec2 at) {
  auto it = layout_.places.find(selected_);
  if (pointerId != dragPointer_ || it == layout_.places.end()) return;
  const engine::ControlLayoutRules& rules = TouchLayoutRules();
  it->second.center = rules.OnScreen(selected_, at + grabOffset_, it->second.scale);
  // An overlap is only remembered here, so the control can be carried across others. `lastClear_`
  // follows just the places that cover nothing.
  coveredBy_ = rules.Covered(layout_, selected_, it->second);
  if (!coveredBy_) lastClear_ = it->second.center;
  Refresh();
}

void PopupControlLayout::EndDrag(int pointerId) {
  // The second test matters for the call from `OnDoneClick`, where -1 would equal an idle
  // `dragPointer_`.
  if (pointerId != dragPointer_ || dragPointer_ < 0) return;
  dragPointer_ = -1;
  if (coveredBy_) {
    if (auto it = layout_.places.find(selected_); it != layout_.places.end())
      it->second.center = lastClear_;
    SetStatus(fmt::format("{} cannot sit on top of {}.", LabelOf(selected_), LabelOf(*coveredBy_)));
    coveredBy_.reset();
  } else {
    SetStatus(std::string(kHint));
  }
  Refresh();
}

// Writes the layout to the widgets and never the other way round. The sliders are set without
// notifying, since a notification would re-enter the change handlers, which call this again.
void PopupControlLayout::Refresh() {
  for (auto& [control, rect] : pieces) {
    auto place = layout_.places.find(control);
    if (!rect || place == layout_.places.end()) continue;
    rect->anchoredPosition = place->second.center;
    rect->transform().SetLocalScale({place->second.scale, place->second.scale, 1});
  }
  if (piecesGroup) piecesGroup->alpha = layout_.opacity;
  auto selected = layout_.places.find(selected_);
  if (selected == layout_.places.end()) return;
  const engine::ControlPlace& place = selected->second;
  if (auto* frame = selectionFrame.Get()) {
    auto* rect = frame->gameObject().GetComponent<engine::UiRect>();
    const TouchControlInfo* info = FindTouchControl(selected_);
    rect->anchoredPosition = place.center;
    // The frame follows the scaled size plus a margin of 24 units: a 230 unit control at 1.2 gets
    // 276 + 24 = 300.
    rect->sizeDelta = (info ? info->size : glm::vec2(100)) * place.scale + glm::vec2(24);
    bool refused = coveredBy_.has_value();
    frame->outline = refused ? kRefused : kClear;
    frame->outlineWidth = refused ? 10.0f : 6.0f;
  }
  if (selectedText) selectedText->text = LabelOf(selected_);
  if (sizeSlider) sizeSlider->SetValueWithoutNotify(std::round(place.scale * 100));
  if (sizeText) sizeText->text = fmt::format("{} %", std::lround(place.scale * 100));
  if (opacitySlider) opacitySlider->SetValueWithoutNotify(std::round(layout_.opacity * 100));
  if (opacityText) opacityText->text = fmt::format("{} %", std::lround(layout_.opacity * 100));
}

}  // namespace Valdrin::UI
