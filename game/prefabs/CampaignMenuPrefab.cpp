// The campaign map: the swiped act pages at the left, each with its five level buttons along a
// path, and the information tab of the selected level with its start button at the right.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/config/LoadedContent.h"
#include "game/config/StaticValue.h"
#include "game/core/ui/SwipeMenu.h"
#include "game/prefabs/LevelInformationPrefab.h"
#include "game/prefabs/MenuKit.h"
#include "game/prefabs/MetaMenus.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/MapSwipe.h"
#include "game/ui/menus/MenuCampaign.h"

namespace Valdrin::Prefabs {

using engine::GameObject;
using namespace MenuKit;

namespace {

// This size serves as the page's size, the masked window's size and the step from one page to the
// next. Because the three agree, an offset that is a whole multiple of 1100 shows exactly one act.
// Change it in one place only, here.
constexpr glm::vec2 kPageSize{1100, 640};
constexpr float kLevelSize = 160;

// Builds one round level button and hands its parts to LevelUI. The three faces (locking, current,
// pass) are laid over each other at the same spot, and no choice between them is made here; that
// is left to the code holding the LevelUI. The index only names the object, and the number label
// starts empty.
UI::LevelUI* LevelButton(const UiKit& kit, GameObject* page, int index, glm::vec2 pos) {
  GameObject* o =
      kit.Node(page, "Level" + std::to_string(index + 1), pos, {kLevelSize, kLevelSize});
  auto* hit = o->AddComponent<engine::Image>();
  // The faces below draw the button; this only catches the pointer and takes the focus outline.
  hit->color = engine::Color::Rgb(0xFFFFFF, 0.01f);
  // Half of the edge length, 160 / 2 = 80, turns the square into a circle, so the focus outline
  // follows the round faces.
  hit->cornerRadius = kLevelSize / 2;
  auto* button = o->AddComponent<engine::Button>();
  auto* level = o->AddComponent<UI::LevelUI>();
  button->onClick.AddListener(Call(level, &UI::LevelUI::OnClickBtnLevel));
  glm::vec2 face{kLevelSize, kLevelSize};
  level->locking = &kit.Sprite(o, "Locking", "ui.level.locking", {0, 0}, face)->gameObject();
  // The lock hangs under the locking face, and the check mark below under the pass face, so each
  // shows and hides together with its face.
  kit.Sprite(level->locking.Get(), "Lock", "ui.lock", {0, 46}, {58, 58});
  level->current = &kit.Sprite(o, "Current", "ui.level.current", {0, 0}, face)->gameObject();
  level->pass = &kit.Sprite(o, "Pass", "ui.level.pass", {0, 0}, face)->gameObject();
  kit.Sprite(level->pass.Get(), "Check", "ui.level.check", {48, 48}, {56, 56});
  level->levelName = kit.Label(o, "Number", "", {0, -6}, {110, 80}, 60);
  std::vector<GameObject*> stars = Stars(kit, o, {0, 112}, 3, 44);
  // Stars returns the star objects, not their holder, so the holder is reached through the first
  // star's parent. This needs at least one star; three are requested above.
  level->starRoot = &stars.front()->transform().Parent()->gameObject();
  for (GameObject* star : stars) level->listStar.emplace_back(star);
  return level;
}

// Builds the page of one act at its place in the row: index 0 sits at x 0, index 2 at x 2200. The
// level buttons are stored in path order, so a position in levelUIs is also the level's index
// within the act.
UI::ActView* ActPage(const UiKit& kit, GameObject* pages, int index, const Datas::ActSO& act) {
  GameObject* page = kit.Node(pages, "Act" + std::to_string(index + 1),
                              {static_cast<float>(index) * kPageSize.x, 0}, kPageSize);
  page->AddComponent<engine::CanvasGroup>();
  auto* view = page->AddComponent<UI::ActView>();
  view->actSO = act;
  view->actIndex = index;
  // Banner pictures run from act1 to act4, and later acts reuse the last one: index 1 gives act2,
  // while index 3 and index 5 both give act4.
  auto* banner = kit.Sprite(page, "Banner", "ui.act.act" + std::to_string(std::min(index, 3) + 1),
                            {0, -195}, {600, 200});
  kit.Label(&banner->gameObject(), "Name", act.actName, {0, 10}, {560, 80}, 50);
  for (int i = 0; i < StaticValue::levelAmountInAct; ++i) {
    // The path zigzags: x runs -430, -215, 0, 215, 430 and y alternates between 40 and 120.
    // Subtracting 2 centres a row of five; another levelAmountInAct would need another middle
    // value.
    glm::vec2 at{(static_cast<float>(i) - 2) * 215, i % 2 == 0 ? 40.0f : 120.0f};
    view->levelUIs.emplace_back(LevelButton(kit, page, i, at));
  }
  return view;
}

// Builds the swiped map. Arrows, scrollbar and drag all meet in the scrollbar's value, and the
// listener below is the one place here that turns this value into the position of the pages.
void BuildPages(const UiKit& kit, GameObject* root, UI::MenuCampaign* menu) {
  auto* frame = kit.Panel(root, "Map", {-350, 30}, kPageSize);
  GameObject* viewport = &frame->gameObject();
  viewport->AddComponent<engine::Mask>();
  GameObject* pages = kit.Node(viewport, "Pages", {0, 0}, kPageSize);
  auto* swipe = pages->AddComponent<Tessary::UI::SwipeMenu>();
  menu->swipeMenu = swipe;
  std::vector<Datas::ActSO> acts;
  // Without loaded content the list stays empty: no pages are built, and the code below has to
  // cope with a count of zero.
  if (auto* loaded = kit.world().TryGet<Content::LoadedContent>()) acts = loaded->content.acts;
  for (size_t i = 0; i < acts.size(); ++i)
    menu->actViews.emplace_back(ActPage(kit, pages, static_cast<int>(i), acts[i]));

  // The page indicator under the map doubles as a scrollbar; dragging it swipes.
  GameObject* track = kit.Node(viewport, "Scrollbar", {0, 285}, {520, 24});
  auto* trackImage = track->AddComponent<engine::Image>();
  trackImage->spriteId = "ui.bar.frame";
  GameObject* handle = kit.Node(track, "Handle", {0, 0}, {100, 20});
  auto* handleImage = handle->AddComponent<engine::Image>();
  handleImage->spriteId = "ui.bar.progress";
  // The handle lets the pointer through, so a press on it reaches the track, which carries the
  // Scrollbar component.
  handleImage->raycastTarget = false;
  auto* scrollbar = track->AddComponent<engine::Scrollbar>();
  scrollbar->handleRect = handle->GetComponent<engine::UiRect>();
  scrollbar->navigable = false;
  // The handle covers one page's share of the track, 0.25 for four acts. The empty case is handled
  // apart because it would divide by zero.
  scrollbar->SetSize(acts.empty() ? 1.0f : 1.0f / static_cast<float>(acts.size()));
  swipe->scrollbar = scrollbar;
  engine::Ref<engine::UiRect> pagesRect = pages->GetComponent<engine::UiRect>();
  int pageCount = static_cast<int>(acts.size());
  // Maps the value range 0 to 1 onto the first to the last page. With four pages there are three
  // steps, so a value of 1/3 gives x = -1100, the second page. The max keeps the factor at zero
  // when there are no acts. The reference is tested first because the listener can be called after
  // the pages are gone.
  scrollbar->onValueChanged.AddListener([pagesRect, pageCount](float value) {
    if (pagesRect)
      pagesRect->anchoredPosition.x =
          -value * static_cast<float>(std::max(0, pageCount - 1)) * kPageSize.x;
  });

  // The drag component sits on the viewport, which stays still, and gets the same page width and
  // count as the listener above; the two must agree for the pages to keep up with the finger.
  auto* drag = viewport->AddComponent<UI::MapSwipe>();
  drag->scrollbar = scrollbar;
  drag->pageWidth = kPageSize.x;
  drag->pageCount = pageCount;

  // The arrows are children of the viewport rather than of the pages, so they stay in place while
  // the acts move past.
  auto* prev = kit.IconButton(viewport, "Prev", "ui.arrow.left", {-470, -195},
                              Call(swipe, &Tessary::UI::SwipeMenu::PrevPage), 96);
  auto* next = kit.IconButton(viewport, "Next", "ui.arrow.right", {470, -195},
                              Call(swipe, &Tessary::UI::SwipeMenu::NextPage), 96);
  swipe->btnPrev = &prev->gameObject();
  swipe->btnNext = &next->gameObject();
}

// Builds the tab beside the map and stores its texts, animation and start button in the menu,
// which fills them in for the selected level.
void BuildInfoTab(const UiKit& kit, GameObject* root, UI::MenuCampaign* menu) {
  GameObject* tab = &kit.Panel(root, "Information", {580, 30}, {660, 640})->gameObject();
  tab->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = false;
  auto* anim = tab->AddComponent<Tessary::UI::InOutUIAnimation>();
  anim->useMove = false;
  anim->animTime = 0.25f;
  // The same spot the panel was created at; move both together, or the animation's end position no
  // longer matches the layout.
  anim->posEnd = {580, 30, 0};
  menu->inforTab = anim;
  kit.Label(tab, "LevelCaption", "Level", {-50, -260}, {180, 70}, 48)->color =
      engine::Color::Rgb(Style::kGold);
  menu->chapterNumText = kit.Label(tab, "LevelNumber", "", {80, -260}, {80, 70}, 56);
  menu->chapterTitleText = kit.Label(tab, "Chapter", "", {0, -200}, {600, 44}, 32);
  LevelInformationLayout layout;
  layout.pos = {0, 0};
  layout.size = {620, 330};
  layout.fontSize = 28;
  menu->levelInformation = BuildLevelInformation(kit, tab, "LevelInformation", layout);
  auto* start = kit.TextButton(tab, "Start", "Start", {0, 245}, true,
                               Call(menu, &UI::MenuCampaign::OnClickStartButton), {400, 120});
  menu->btnStart = &start->gameObject();
}

}  // namespace

// Builds the window from back to front: the backdrop comes first so that the later children lie
// over it. The menu must exist before the two halves are built, since both write their parts into
// it.
void BuildMenuCampaign(const UiKit& kit, GameObject* layer) {
  auto* menu = MakeWindow<UI::MenuCampaign>(kit, layer, "MenuCampaign");
  GameObject* root = &menu->gameObject();
  Backdrop(kit, root);
  menu->campaignTitleText = kit.Label(root, "Title", "", {0, 100}, {700, 100}, 44);
  // Once anchored to the top edge, the offset {0, 100} counts from there, so the title keeps its
  // distance from the edge on other screen heights. The back button does the same from the corner.
  AnchorTo(&menu->campaignTitleText->gameObject(), kTopCentre);
  AnchorTo(&kit.IconButton(root, "Back", "ui.button.back", {110, 100},
                           Call(menu, &UI::MenuCampaign::OnClickBackButton), 110)
                ->gameObject(),
           kTopLeft);
  AddCurrencyBar(kit, root);
  BuildPages(kit, root, menu);
  BuildInfoTab(kit, root, menu);
}

// A plain map window with one fixed act picture and a start button; unlike the campaign menu it
// reads no act records.
void BuildSelectMap(const UiKit& kit, GameObject* layer) {
  auto* map = MakeWindow<UI::SelectMap>(kit, layer, "SelectMap");
  GameObject* root = &map->gameObject();
  Backdrop(kit, root);
  Title(kit, root, "Map");
  GameObject* panel = &kit.Panel(root, "Panel", {0, 20}, {900, 500})->gameObject();
  kit.Sprite(panel, "Act", "ui.act.act1", {0, -90}, {600, 200});
  kit.TextButton(panel, "Start", "Start", {0, 150}, true,
                 Call(map, &UI::SelectMap::OnClickStartBtn), {420, 130});
}

}  // namespace Valdrin::Prefabs
