#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Display.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/ui/Window.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
class UiRect;
}  // namespace engine

namespace Valdrin::UI {

class PopupControlLayout;

// One control's picture in the layout editor: a finger or the mouse drags it to a new place.
class LayoutPiece : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
 public:
  std::string control;
  engine::Ref<PopupControlLayout> editor;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
};

// The control layout editor, opened from the settings popup: the gameplay screen's controls at the
// player's places for the screen's orientation, dragged to move them (the one dragged or picked
// with the arrows is the selected one), a size slider for the selected control (60-160 %), an
// opacity slider for all of them (20-100 %), mirror for left-handed play, reset to the default,
// and done, which keeps the layout (Back does the same). Controls stay whole on the screen; one
// dropped on top of another goes back to the last place where it was clear of it.
class PopupControlLayout : public Tessary::UI::Window {
 public:
  // The pictures, by control, under a group that shows the opacity.
  std::map<std::string, engine::Ref<engine::UiRect>, std::less<>> pieces;
  engine::Ref<engine::CanvasGroup> piecesGroup;
  engine::Ref<engine::Image> selectionFrame;
  engine::Ref<engine::Slider> sizeSlider;
  engine::Ref<engine::Slider> opacitySlider;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> selectedText;
  engine::Ref<engine::Text> sizeText;
  engine::Ref<engine::Text> opacityText;
  engine::Ref<engine::Text> statusText;

  const engine::ControlLayout& Layout() const { return layout_; }
  const std::string& Selected() const { return selected_; }
  const std::string& Status() const;

  void Select(const std::string& control);
  void OnPreviousClick() { Step(-1); }
  void OnNextClick() { Step(1); }
  // The selected control's size in percent; a size that would put it on top of another is
  // refused (the slider goes back).
  void OnSizeChanged(float percent);
  void OnOpacityChanged(float percent);
  void OnMirrorClick();
  void OnResetClick();
  // Keeps the layout for the orientation it was opened in and closes the editor.
  void OnDoneClick();
  bool OnBack() override {
    OnDoneClick();
    return true;
  }

  // The pieces' pointer handling.
  void BeginDrag(const std::string& control, int pointerId, glm::vec2 at);
  void Drag(int pointerId, glm::vec2 at);
  void EndDrag(int pointerId);

 protected:
  void OnEnable() override;

 private:
  void Step(int by);
  void Refresh();
  void SetStatus(std::string text);
  std::string LabelOf(const std::string& control) const;

  engine::ControlLayout layout_;
  engine::ScreenOrientation orientation_ = engine::ScreenOrientation::landscape;
  std::string selected_;
  int dragPointer_ = -1;
  glm::vec2 grabOffset_{0, 0};
  glm::vec2 lastClear_{0, 0};
  std::optional<std::string> coveredBy_;
  std::string status_;
};

}  // namespace Valdrin::UI
