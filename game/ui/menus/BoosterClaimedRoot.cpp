/*
 * Keeps a list of rows in step with the boosters claimed in the running level. The root polls the
 * booster manager and compares it and its claim count with what was last drawn; a difference
 * rebuilds the whole list. Each row then looks up its icon and lights its stars.
 */
#include "game/ui/menus/BoosterClaimedRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/config/LoadedContent.h"
#include "game/player/BoosterManager.h"

namespace Valdrin::UI {

using Player::Controller::BoosterManager;

void BoosterClaimedView::Init(BoosterType type, int rank) {
  const Datas::ListBooster& records = boostersData.boosters.empty()
                                          ? world().Get<Content::LoadedContent>().content.boosters
                                          : boostersData;
  if (const Datas::BoosterSo* data = records.Find(type); data && iconBooster)
    iconBooster->spriteId = data->icon;
  // All stars go dark first, so a row initialised again with a lower rank shows none left over.
  for (auto& star : listStar)
    if (star) star->SetActive(false);
  bool stacks = type == BoosterType::Multishot || type == BoosterType::Ricochet ||
                type == BoosterType::Diagonal || type == BoosterType::BouncyWall;
  if (starRow) starRow->SetActive(stacks);
  if (!stacks) return;
  // The rank is capped by the stars present: with three stars, rank 2 lights two and rank 5 lights
  // three.
  for (int i = 0; i < rank && i < static_cast<int>(listStar.size()); ++i)
    if (listStar[static_cast<size_t>(i)]) listStar[static_cast<size_t>(i)]->SetActive(true);
}

void BoosterClaimedRoot::OnEnable() {
  Refresh();
}

void BoosterClaimedRoot::Update() {
  BoosterManager* manager = BoosterManager::Instance();
  // The manager is compared as well as the count, since a new manager could have the same number
  // of claims as the old one.
  if (manager != shownFrom_.Get() || (manager && manager->ClaimCount() != shownClaims_)) Refresh();
}

void BoosterClaimedRoot::Refresh() {
  BoosterManager* manager = BoosterManager::Instance();
  shownFrom_ = manager;
  shownClaims_ = manager ? manager->ClaimCount() : 0;
  engine::GameObject* container = rootBoosterClaimed.Get();
  // Clearing comes before the early return, so the list empties when there is no manager.
  ClearRows(container);
  if (!manager || !container || !boosterClaimedView) return;
  int index = 0;
  for (const Player::Controller::Booster& b : manager->boosterHasClaim) {
    BoosterClaimedView* row = boosterClaimedView(*container, index++);
    if (!row) continue;
    row->gameObject().SetActive(true);
    row->Init(b.type, b.amount);
  }
}

}  // namespace Valdrin::UI
