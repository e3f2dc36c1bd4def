#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Scrollbar;
}  // namespace engine

namespace Tessary::UI {

// Paged horizontal scrolling over the children of its object (the pages, in order): drag freely
// while a pointer is held, snap to the nearest page on release, or move to a page from code.
class SwipeMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Scrollbar> scrollbar;
  engine::Ref<engine::GameObject> btnPrev;
  engine::Ref<engine::GameObject> btnNext;
  float scaleDown = 0.8f;
  float scroll_pos = 0;
  std::vector<float> pos = std::vector<float>(4, 0.0f);
  bool runIt = false;
  float time = 0;
  engine::Ref<engine::Button> takeTheBtn;
  std::function<void(int)> onSwiped;
  bool selected = false;
  int currentPageIndex = 0;

  void NextPage();
  void PrevPage();
  // Ignores indices outside the pages.
  void GoPage(int pageIndex);
  int PageCount() const;

 protected:
  void Update() override;

 private:
  void UpdateButtons();
};

}  // namespace Tessary::UI
