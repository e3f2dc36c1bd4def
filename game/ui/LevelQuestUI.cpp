/*
 * Fills one quest row's state image and description text, skipping whichever reference is unset so
 * a partial row still works.
 */
#include "game/ui/LevelQuestUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Valdrin::UI {

void LevelQuestUI::InitQuestValue(const std::string& stateSprite,
                                  const std::string& questDescription) {
  if (stateImage) stateImage->spriteId = stateSprite;
  if (questDescriptionText) questDescriptionText->text = questDescription;
}

}  // namespace Valdrin::UI
