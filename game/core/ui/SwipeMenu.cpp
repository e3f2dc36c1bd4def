/*
 * Maps the pages to evenly spaced stops between 0 and 1 on a scrollbar and eases the bar toward
 * the stop nearest `scroll_pos`. Update follows the bar while a pointer is down, pulls it to a
 * stop otherwise, then reports the page in view and shrinks the others. `selected` silences
 * onSwiped after a report until GoPage or a held pointer clears it.
 */
#include "game/core/ui/SwipeMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiSystem.h"

namespace Tessary::UI {

int SwipeMenu::PageCount() const {
  return static_cast<int>(transform().Children().size());
}

void SwipeMenu::NextPage() {
  GoPage(currentPageIndex + 1);
}
void SwipeMenu::PrevPage() {
  GoPage(currentPageIndex - 1);
}

void SwipeMenu::GoPage(int pageIndex) {
  int n = PageCount();
  if (pageIndex < 0 || pageIndex >= n) return;
  pos.resize(static_cast<size_t>(n));
  // Four pages give stops at 0, 1/3, 2/3 and 1; a single page sits at 0.
  float d = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
  for (int i = 0; i < n; ++i) pos[static_cast<size_t>(i)] = d * static_cast<float>(i);
  currentPageIndex = pageIndex;
  // Only the wanted position jumps here; the bar itself catches up in Update.
  scroll_pos = pos[static_cast<size_t>(pageIndex)];
  time = 0;
  runIt = true;
  selected = false;
}

void SwipeMenu::Update() {
  int n = PageCount();
  if (n == 0 || !scrollbar) return;
  pos.resize(static_cast<size_t>(n));
  // One page: it is always the page in view.
  float d = n > 1 ? 1.0f / static_cast<float>(n - 1) : 2.0f;
  for (int i = 0; i < n; ++i)
    pos[static_cast<size_t>(i)] = n > 1 ? d * static_cast<float>(i) : 0.0f;
  // A page owns half a step on either side of its stop. With three pages d is 0.5, so 0.3 belongs
  // to the middle one; at 0.25 two pages match and the loops take the lower.
  auto near = [&](int i) { return std::abs(scroll_pos - pos[static_cast<size_t>(i)]) <= d / 2; };
  float dt = world().time().DeltaTime();

  if (runIt) {
    for (int i = 0; i < n; ++i)
      if (near(i)) {
        float target = pos[static_cast<size_t>(std::clamp(currentPageIndex, 0, n - 1))];
        float v = scrollbar->value();
        // The clamp keeps a long frame from overshooting the target.
        scrollbar->SetValue(v + (target - v) * std::clamp(dt, 0.0f, 1.0f));
        break;
      }
    time += dt;
    if (time > 1) {
      time = 0;
      runIt = false;
    }
  }

  auto* ui = world().TryGet<engine::UiSystem>();
  if (ui && ui->AnyPointerDown()) {
    scroll_pos = scrollbar->value();
    selected = false;
  } else {
    for (int i = 0; i < n; ++i)
      if (near(i)) {
        float v = scrollbar->value();
        // Covers a tenth of the remaining distance per frame: from 0 toward 0.5 the bar goes to
        // 0.05, then 0.095.
        scrollbar->SetValue(v + (pos[static_cast<size_t>(i)] - v) * 0.1f);
        break;
      }
  }

  const auto& pages = transform().Children();
  int inView = -1;
  for (int i = 0; i < n; ++i)
    if (near(i)) {
      inView = i;
      break;
    }
  if (inView >= 0 && !selected) {
    currentPageIndex = inView;
    if (onSwiped) onSwiped(inView);
    selected = true;
    UpdateButtons();
  }
  for (int i = 0; i < n; ++i) {
    engine::Transform* page = pages[static_cast<size_t>(i)];
    float goal = i == inView ? 1.0f : scaleDown;
    glm::vec3 s = page->LocalScale();
    float x = s.x + (goal - s.x) * 0.1f;
    float y = s.y + (goal - s.y) * 0.1f;
    page->SetLocalScale({x, y, 0});
  }
}

void SwipeMenu::UpdateButtons() {
  int n = PageCount();
  // A single page is both first and last, which hides both buttons.
  bool first = currentPageIndex == 0;
  bool last = currentPageIndex >= n - 1;
  if (btnPrev) btnPrev->SetActive(!first);
  if (btnNext) btnNext->SetActive(!last);
}

}  // namespace Tessary::UI
