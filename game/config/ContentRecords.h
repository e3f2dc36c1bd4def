#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/config/ContentLoader.h"
#include "game/config/EnemyTurnsData.h"

// Readers of the single records, shared by the content loader and its campaign part.
namespace Valdrin::Content {

void ReadCharacterSo(ObjectReader& r, Datas::CharacterSo& c, const ContentCatalog& catalog);
void ReadCharacterUISo(ObjectReader& r, Datas::CharacterUISo& c, const ContentCatalog& catalog);
void ReadGunSo(ObjectReader& r, Datas::GunSo& g, const ContentCatalog& catalog);
void ReadBoosterSo(ObjectReader& r, Datas::BoosterSo& b, const ContentCatalog& catalog);
void ReadEnemyTurnsData(ObjectReader& r, Datas::EnemyTurnsData& d);
// A template reference: a valid id, and a registered template when templates are known.
void CheckTemplate(ObjectReader& r, std::string_view key, const std::string& id,
                   const ContentCatalog& catalog);
// A sprite or skeleton reference: empty, or a valid id known to its catalog when that is known.
void CheckSprite(ObjectReader& r, std::string_view key, const std::string& id,
                 const ContentCatalog& catalog);
void CheckSkeleton(ObjectReader& r, std::string_view key, const std::string& id,
                   const ContentCatalog& catalog);
// records/projectiles.json, checked against the guns already read into `out`.
void LoadProjectiles(const std::filesystem::path& assetsDir, GameContent& out,
                     const ContentCatalog& catalog, std::vector<ContentProblem>& problems);
void LoadCampaign(const std::filesystem::path& file, const std::string& displayName,
                  GameContent& out, const ContentCatalog& catalog,
                  std::vector<ContentProblem>& problems);

}  // namespace Valdrin::Content
