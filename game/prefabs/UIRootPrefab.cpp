/*
 * Assembles the whole UI under one canvas and wires the UIManager to it. Siblings are stacked in
 * creation order, so each backdrop is made just before the layer it sits behind, and the
 * transition images come last to cover everything. The windows are added once their layers exist.
 */
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/ui/UIManager.h"
#include "game/prefabs/WindowPrefabs.h"

namespace Valdrin::Prefabs {

engine::GameObject* BuildUIRoot(engine::World& world) {
  UiKit kit(world);
  engine::GameObject* root = world.CreateObject("UIRoot");
  auto* canvas = root->AddComponent<engine::Canvas>();
  // Above any canvas a level scene brings along.
  canvas->sortOrder = 10;
  auto* manager = root->AddComponent<Tessary::UI::UIManager>();
  manager->m_Canvas = canvas;
  manager->m_Root = root;
  manager->m_BackgroundLayer = kit.Fill(root, "BackgroundLayer");
  auto* bgMenu = kit.Backdrop(root, "BgMenu", engine::Color::Rgb(Style::kNight));
  manager->bgMenu = &bgMenu->gameObject();
  engine::GameObject* menus = kit.Fill(root, "MenuLayer");
  manager->m_MenuLayer = menus;
  // Black at 60 %, between the menus and the popups: an open popup dims the menu and blocks
  // presses on it.
  auto* bgPopup = kit.Backdrop(root, "BgPopup", engine::Color::Rgb(0x000000, 0.6f));
  manager->bgPopup = &bgPopup->gameObject();
  engine::GameObject* popups = kit.Fill(root, "PopUpLayer");
  manager->m_PopUpLayer = popups;

  // The iris: a dark disc that shrinks onto the screen, then a full cover while the middle runs.
  auto* iris = kit.Backdrop(root, "Transition1", engine::Color::Rgb(0x000000));
  // Half of the canvas height of 1080, which turns the short sides into half circles.
  iris->cornerRadius = 540;
  manager->transition1 = &iris->gameObject();
  auto* cover = kit.Backdrop(root, "Transition2", engine::Color::Rgb(0x000000));
  manager->transition2 = &cover->gameObject();

  BuildMenus(kit, menus);
  BuildPopups(kit, popups);

  // Backdrops catch the pointer even when nothing is open, so all four must start hidden.
  bgMenu->gameObject().SetActive(false);
  bgPopup->gameObject().SetActive(false);
  iris->gameObject().SetActive(false);
  cover->gameObject().SetActive(false);
  return root;
}

}  // namespace Valdrin::Prefabs
