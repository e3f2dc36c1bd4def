#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/ui/Window.h"

namespace engine {
class Canvas;
}

namespace Tessary::UI {

// Shows one menu at a time with a back history, and popups over the current menu. Windows are
// asked for by class; whether one is a menu or a popup depends only on the layer it sits under.
// Back or Cancel (the navigation Cancel button or the game's Back control) goes to the newest open
// popup, else to the current menu.
class UIManager : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Canvas> m_Canvas;
  engine::Ref<engine::GameObject> m_Root;
  engine::Ref<engine::GameObject> m_BackgroundLayer;
  engine::Ref<engine::GameObject> m_MenuLayer;
  engine::Ref<engine::GameObject> m_PopUpLayer;
  engine::Ref<engine::GameObject> bgPopup;
  engine::Ref<engine::GameObject> bgMenu;
  std::vector<engine::Ref<Window>> m_Menu;
  std::vector<engine::Ref<Window>> m_PopUp;
  std::vector<engine::Ref<Window>> m_History;
  engine::Ref<engine::GameObject> transition1;
  engine::Ref<engine::GameObject> transition2;

  Window* CurrentView() const { return m_CurrentView.Get(); }

  // Collects every window under the two layers (depth first, inactive ones too), hides them all
  // and clears the history.
  void Init();

  template <class T>
  T* Show(bool keepInHistory, Action onComplete = nullptr, bool showBg = true) {
    if (bgMenu) bgMenu->SetActive(showBg);
    T* view = FirstOf<T>(m_Menu);
    if (view) Show(view, keepInHistory, std::move(onComplete));
    return view;
  }
  void Show(Window* view, bool keepInHistory, Action onComplete = nullptr);

  template <class T>
  T* ShowPopUp(Action onComplete = nullptr, bool haveBG = true) {
    if (bgPopup) bgPopup->SetActive(haveBG);
    T* popup = FirstOf<T>(m_PopUp);
    if (popup) ShowPopUpWindow(popup, std::move(onComplete));
    return popup;
  }
  // Hides every open popup, passing onComplete to each; always hides the popup backdrop.
  void ClosePopUp(Action onComplete = nullptr);
  // Hides `popup` alone (a warning that times out); the backdrop goes only with the last popup.
  void ClosePopUp(Window& popup);
  void GoBack();
  void ClearHistoryBtn() { m_History.clear(); }

  template <class T>
  T* GetView() const {
    return FirstOf<T>(m_Menu);
  }
  template <class T>
  T* GetPopUp() const {
    return FirstOf<T>(m_PopUp);
  }
  // A popup fading out (IsClosing) no longer counts as open.
  bool AnyPopUpOpen() const;

  // The iris: transition1 closes from scale 10 to 1 in a second, `middle` runs, transition2 covers
  // the screen for a second of real time, then the iris opens again and `actionEnd` runs.
  void ShowTransitionInter(Action actionEnd, Action middle);

  // Back or Cancel: the newest open popup, else the current menu.
  void HandleBack();

 protected:
  void Update() override;

 private:
  template <class T>
  static T* FirstOf(const std::vector<engine::Ref<Window>>& list) {
    for (const auto& w : list)
      if (T* t = dynamic_cast<T*>(w.Get())) return t;
    return nullptr;
  }
  void ShowPopUpWindow(Window* popup, Action onComplete);
  static void Collect(engine::GameObject* layer, std::vector<engine::Ref<Window>>& into);
  void Close(const std::vector<engine::Ref<Window>>& open, const Action& onComplete);
  engine::Routine TransitionMiddle(Action actionEnd);

  engine::Ref<Window> m_CurrentView;
  // Popups in the order they were last shown, for Back.
  std::vector<engine::Ref<Window>> popupOrder_;
};

}  // namespace Tessary::UI
