/*
 * Switches between one current menu view and any number of popups, and routes the Back key to the
 * right window. Init has to run first, since closing popups and checking for open ones walk the
 * list it collects. Show swaps the view and can record the old one for GoBack, while
 * ShowPopUpWindow keeps `popupOrder_` in opening order for HandleBack to read from the end. Both
 * ClosePopUp forms leave the hiding and the choice of focus to Close.
 */
#include "game/core/ui/UIManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Controls.h"

namespace Tessary::UI {

void UIManager::Collect(engine::GameObject* layer, std::vector<engine::Ref<Window>>& into) {
  if (!layer) return;
  for (Window* w : layer->GetComponentsInChildren<Window>(true)) into.emplace_back(w);
}

void UIManager::Init() {
  m_Menu.clear();
  m_PopUp.clear();
  Collect(m_MenuLayer.Get(), m_Menu);
  Collect(m_PopUpLayer.Get(), m_PopUp);
  for (auto& w : m_Menu)
    if (w) w->gameObject().SetActive(false);
  for (auto& w : m_PopUp)
    if (w) w->gameObject().SetActive(false);
  m_History.clear();
  popupOrder_.clear();
}

void UIManager::Show(Window* view, bool keepInHistory, Action onComplete) {
  if (!view) return;
  if (Window* current = m_CurrentView.Get()) {
    if (keepInHistory) m_History.emplace_back(current);
    current->Hide(nullptr);
  }
  view->Show(std::move(onComplete));
  m_CurrentView = view;
}

void UIManager::ShowPopUpWindow(Window* popup, Action onComplete) {
  // Reopening a popup moves it to the newest place instead of listing it twice; entries whose
  // window is gone are dropped on the way.
  std::erase_if(popupOrder_,
                [popup](const engine::Ref<Window>& w) { return !w || w.Get() == popup; });
  popupOrder_.emplace_back(popup);
  popup->Show(std::move(onComplete));
}

void UIManager::ClosePopUp(Action onComplete) {
  if (bgPopup) bgPopup->SetActive(false);
  // Hiding may run completion actions that open popups again; walk a copy.
  std::vector<engine::Ref<Window>> open;
  for (auto& w : m_PopUp)
    if (w && w->gameObject().activeSelf()) open.push_back(w);
  Close(open, onComplete);
}

void UIManager::ClosePopUp(Window& popup) {
  if (!popup.gameObject().activeSelf()) return;
  // The background is shared, so it stays while another popup is still active.
  bool othersOpen =
      std::any_of(m_PopUp.begin(), m_PopUp.end(), [&popup](const engine::Ref<Window>& w) {
        return w && w.Get() != &popup && w->gameObject().activeSelf();
      });
  if (bgPopup && !othersOpen) bgPopup->SetActive(false);
  Close({engine::Ref<Window>(&popup)}, nullptr);
}

void UIManager::Close(const std::vector<engine::Ref<Window>>& open, const Action& onComplete) {
  // Each window in the list receives the action, so with an empty list it is not called.
  for (auto& w : open)
    if (w) w->Hide(onComplete);
  // The focus goes back to the menu under them, unless it is already in another window (one that
  // a completion action opened).
  auto closed = [&open](const Window* w) {
    return std::any_of(open.begin(), open.end(),
                       [w](const engine::Ref<Window>& o) { return o.Get() == w; });
  };
  engine::Selectable* focused = world().Get<engine::UiSystem>().Focused();
  // Having no focus at all counts as focus lost with the closed windows, so the menu may take it.
  bool focusClosed =
      !focused || std::any_of(open.begin(), open.end(), [focused](const engine::Ref<Window>& w) {
        return w && focused->transform().IsChildOf(&w->transform());
      });
  // A window just told to hide can still be active while it animates, so the ones being closed are
  // left out here.
  bool otherOpen =
      std::any_of(m_PopUp.begin(), m_PopUp.end(), [&closed](const engine::Ref<Window>& w) {
        return w && w->gameObject().activeSelf() && !closed(w.Get());
      });
  if (Window* current = m_CurrentView.Get(); current && focusClosed && !otherOpen)
    current->FocusMainAction();
}

bool UIManager::AnyPopUpOpen() const {
  return std::any_of(m_PopUp.begin(), m_PopUp.end(), [](const engine::Ref<Window>& w) {
    // A popup playing its closing animation is still active but no longer counts as open.
    return w && w->gameObject().activeSelf() && !w->IsClosing();
  });
}

void UIManager::GoBack() {
  if (m_History.empty()) return;
  // Copied out because pop_back destroys the entry.
  engine::Ref<Window> previous = m_History.back();
  m_History.pop_back();
  // Not kept in history: recording the view being left would make repeated calls alternate between
  // two views.
  Show(previous.Get(), false, nullptr);
}

void UIManager::HandleBack() {
  // Walks from the newest popup to the oldest.
  for (auto it = popupOrder_.rbegin(); it != popupOrder_.rend(); ++it) {
    Window* popup = it->Get();
    // A popup fading out is gone for the player: Back goes to what is under it.
    if (!popup || !popup->gameObject().activeSelf() || popup->IsClosing()) continue;
    popup->OnBack();
    // The newest open popup takes the key even when it ignores it (a story or a transition).
    return;
  }
  // Covers collected popups that were activated without ShowPopUpWindow and so are missing from
  // `popupOrder_`: they still keep Back from reaching the menu beneath.
  if (AnyPopUpOpen()) return;
  if (Window* current = m_CurrentView.Get(); current && current->gameObject().activeSelf())
    current->OnBack();
}

void UIManager::Update() {
  auto* input = world().TryGet<engine::Input>();
  if (!input) return;
  // One condition for both buttons, so pressing both in the same frame goes back only once.
  if (input->GetButtonDown(engine::NavigationControls::kCancel) ||
      input->GetButtonDown(Valdrin::Controls::kBack))
    HandleBack();
}

void UIManager::ShowTransitionInter(Action actionEnd, Action middle) {
  if (!transition1) return;
  auto& tweens = world().Get<engine::Tweens>();
  transition1->SetActive(true);
  // The iris shrinks from scale 10 to 1 in one second, then `middle` runs and transition2 shows.
  // After another second TransitionMiddle hides transition2, grows the iris back to 10 and finally
  // runs `actionEnd`.
  transition1->transform().SetLocalScale(glm::vec3(10));
  engine::Ref<UIManager> self = this;
  tweens.Scale(transition1->transform(), 1.0f, 1.0f)
      .SetLink(*this)
      .OnComplete([self, actionEnd, middle] {
        if (!self) return;
        if (middle) middle();
        if (self->transition2) self->transition2->SetActive(true);
        self->StartRoutine(self->TransitionMiddle(actionEnd));
      });
}

engine::Routine UIManager::TransitionMiddle(Action actionEnd) {
  co_await engine::WaitRealtime{1.0f};
  if (transition2) transition2->SetActive(false);
  // The iris may have been destroyed during the wait, so it is tested again before use.
  if (!transition1) co_return;
  // This tween is not linked to the manager, so its completion holds its own reference to the iris
  // and does not touch the manager.
  engine::Ref<engine::GameObject> iris = transition1;
  world()
      .Get<engine::Tweens>()
      .Scale(transition1->transform(), 10.0f, 1.0f)
      .OnComplete([iris, actionEnd] {
        if (iris) iris->SetActive(false);
        if (actionEnd) actionEnd();
      });
}

}  // namespace Tessary::UI
