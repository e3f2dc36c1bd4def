/*
 * Fills the game's record structs from JSON objects and checks their values against the ranges and
 * the ids of a ContentCatalog. A field is read before it is judged, because the checks of
 * ObjectReader skip a field that failed to read. LoadCampaign walks from the root through acts and
 * levels down to each level's hero items, quest and reward, and compares act numbers and the level
 * total once everything is read. Problems are added to a shared list and reading goes on, so a
 * faulty record still comes back with whatever could be read.
 */
#include "game/config/ContentRecords.h"

#include <algorithm>

#include "game/config/StaticValue.h"

namespace Valdrin::Content {

void CheckTemplate(ObjectReader& r, std::string_view key, const std::string& id,
                   const ContentCatalog& catalog) {
  // IdOrEmpty reports a malformed id; the test below asks IsValidId again so that such an id is
  // not also reported as an unknown template. Without a set of template ids in the catalog, only
  // the form is checked.
  r.IdOrEmpty(key, id);
  if (!id.empty() && IsValidId(id) && catalog.templateIds && !catalog.templateIds->count(id))
    r.Problem(key, fmt::format("no template named \"{}\"", id));
}

namespace {

// The most bullets or bounces one claim of a shot-pattern booster may add (three claims stack).
constexpr int kMaxShotPattern = 5;

// Shared by sprites and skeletons: `known` is the set to search and `what` the word used in the
// message. An empty id passes as "no reference", and a missing set limits the check to the id's
// form.
void CheckKnown(ObjectReader& r, std::string_view key, const std::string& id,
                const std::optional<std::set<std::string>>& known, const char* what) {
  r.IdOrEmpty(key, id);
  if (!id.empty() && IsValidId(id) && known && !known->count(id))
    r.Problem(key, fmt::format("no {} named \"{}\"", what, id));
}

}  // namespace

void CheckSprite(ObjectReader& r, std::string_view key, const std::string& id,
                 const ContentCatalog& catalog) {
  CheckKnown(r, key, id, catalog.spriteIds, "sprite");
}

void CheckSkeleton(ObjectReader& r, std::string_view key, const std::string& id,
                   const ContentCatalog& catalog) {
  CheckKnown(r, key, id, catalog.skeletonIds, "skeleton");
}

// Optional fields that are absent keep the value `c` came in with, and the checks further down
// judge that value just like an authored one.
void ReadCharacterSo(ObjectReader& r, Datas::CharacterSo& c, const ContentCatalog& catalog) {
  r.Required("characterType", c.characterType);
  r.Required("gunDefault", c.gunDefault);
  r.Required("baseHp", c.baseHp);
  r.Required("baseDamage", c.baseDamage);
  r.Required("atkSpeed", c.atkSpeed);
  r.Required("baseCrit", c.baseCrit);
  r.Required("baseCoin", c.baseCoin);
  r.Required("baseMystic", c.baseMystic);
  r.Required("skillDuration", c.skillDuration);
  r.Required("skillCoolDown", c.skillCoolDown);
  r.Optional("skillStar", c.skillStar);
  r.Optional("runSpeed", c.runSpeed);
  r.Optional("gravityScale", c.gravityScale);
  r.Optional("jumpSpeed", c.jumpSpeed);
  r.Optional("minimumJumpDuration", c.minimumJumpDuration);
  r.Optional("jumpInterruptFactor", c.jumpInterruptFactor);
  r.Optional("crouchVelocity", c.crouchVelocity);
  r.Optional("crouchDuration", c.crouchDuration);
  r.Optional("groundJumpTag", c.groundJumpTag);
  r.Optional("fxJumpTemplate", c.fxJumpTemplate);
  r.Optional("dashDuration", c.dashDuration);
  r.Optional("dashSpeed", c.dashSpeed);
  r.Optional("dashFx", c.dashFx);
  r.Optional("speedDown", c.speedDown);
  r.Optional("fxCling", c.fxCling);
  r.Optional("wallCling", c.wallCling);
  r.Optional("jumpClingSpeed", c.jumpClingSpeed);
  // Each key is paired with a pointer to its field, so reading and the emptiness check cannot
  // drift apart. An animation may be left out if the struct already names one, but writing "" is
  // refused.
  std::pair<const char*, std::string*> animations[] = {
      {"idle", &c.idle},     {"walk", &c.walk},
      {"run", &c.run},       {"runback", &c.runback},
      {"crouch", &c.crouch}, {"raise", &c.raise},
      {"fall", &c.fall},     {"dash", &c.dash},
      {"shoot", &c.shoot},   {"animAimName", &c.animAimName},
      {"slide", &c.slide},   {"dead", &c.dead}};
  for (auto& [key, field] : animations) {
    r.Optional(key, *field);
    r.NonEmpty(key, *field);
  }

  // The None member is a valid name for the enum conversion, so it has to be refused separately
  // here and for the gun.
  r.Check("characterType", c.characterType != CharacterType::None, "None is not a hero");
  r.Check("gunDefault", c.gunDefault != GunType::None, "a hero needs a gun");
  namespace R = Ranges;
  r.Within("baseHp", c.baseHp, R::kHeroHp);
  r.Within("baseDamage", c.baseDamage, R::kHeroDamage);
  r.Within("atkSpeed", c.atkSpeed, R::kAttackSpeed);
  r.Within("baseCrit", c.baseCrit, R::kCritical);
  r.Within("baseCoin", c.baseCoin, R::kHeroCoinPrice);
  r.Within("baseMystic", c.baseMystic, R::kHeroMysticPrice);
  r.Within("skillDuration", c.skillDuration, R::kSkillDuration);
  r.Within("skillCoolDown", c.skillCoolDown, R::kSkillCoolDown);
  // Within takes a single number, so the list is tested element by element. Each bad element adds
  // its own problem, all at the path of the list.
  for (float v : c.skillStar)
    if (!R::kSkillStar.Contains(v)) r.Problem("skillStar", R::kSkillStar.Problem(v));
  // The pairs copy the speeds at this point, so this loop must stay below the reads; moved above
  // them it would check the old values.
  for (auto [key, value] : {std::pair{"runSpeed", c.runSpeed},
                            {"jumpSpeed", c.jumpSpeed},
                            {"dashSpeed", c.dashSpeed},
                            {"jumpClingSpeed", c.jumpClingSpeed}})
    r.Within(key, value, R::kHeroSpeed);
  r.Within("gravityScale", c.gravityScale, R::kGravityScale);
  r.Within("dashDuration", c.dashDuration, R::kDashDuration);
  r.Within("crouchVelocity", c.crouchVelocity, R::kHeroSlowSpeed);
  r.Within("crouchDuration", c.crouchDuration, R::kMoveDuration);
  r.Within("minimumJumpDuration", c.minimumJumpDuration, R::kMoveDuration);
  r.Within("jumpInterruptFactor", c.jumpInterruptFactor, R::kFactor);
  r.Within("speedDown", c.speedDown, R::kFactor);
  CheckTemplate(r, "fxJumpTemplate", c.fxJumpTemplate, catalog);
  CheckTemplate(r, "dashFx", c.dashFx, catalog);
  CheckTemplate(r, "fxCling", c.fxCling, catalog);
}

void ReadCharacterUISo(ObjectReader& r, Datas::CharacterUISo& c, const ContentCatalog& catalog) {
  r.Required("characterType", c.characterType);
  r.Required("characterName", c.characterName);
  r.Required("characterDes", c.characterDes);
  r.Required("characterSkillDes", c.characterSkillDes);
  // The pairs hold pointers, unlike the copied speeds of ReadCharacterSo, because the loop both
  // writes each field through Optional and then checks it.
  for (auto [key, field] : {std::pair{"icon", &c.icon},
                            {"iconSkill", &c.iconSkill},
                            {"iconGunDefault", &c.iconGunDefault}}) {
    r.Optional(key, *field);
    CheckSprite(r, key, *field, catalog);
  }
  r.Optional("skeletonData", c.skeletonData);
  CheckSkeleton(r, "skeletonData", c.skeletonData, catalog);
  r.Optional("rarity", c.rarity);
  r.Optional("skinDefault", c.skinDefault);
  r.Optional("idleGun", c.idleGun);
  r.Optional("changeGun", c.changeGun);
  r.Check("characterType", c.characterType != CharacterType::None, "None is not a hero");
  r.NonEmpty("characterName", c.characterName);
  // These two are optional in the file, but the field must end up with a name, either authored or
  // already present in the struct.
  r.NonEmpty("skinDefault", c.skinDefault);
  r.NonEmpty("idleGun", c.idleGun);
}

// Only the type and the name have to be written. The numbers may be left out, in which case the
// struct's own values go through the same range checks.
void ReadGunSo(ObjectReader& r, Datas::GunSo& g, const ContentCatalog& catalog) {
  r.Required("gunType", g.gunType);
  r.Required("gunName", g.gunName);
  // The equipment asset is the gun's sprite on the hero's skeleton.
  for (auto [key, field] :
       {std::pair{"equipAsset", &g.equipAsset}, {"icon", &g.icon}, {"iconPiece", &g.iconPiece}}) {
    r.Optional(key, *field);
    CheckSprite(r, key, *field, catalog);
  }
  r.Optional("pieceUnlock", g.pieceUnlock);
  r.Optional("speedShoot", g.speedShoot);
  r.Optional("damage", g.damage);
  r.Optional("bulletAmount", g.bulletAmount);
  r.Optional("reloadTime", g.reloadTime);
  r.Check("gunType", g.gunType != GunType::None, "None is not a gun");
  r.NonEmpty("gunName", g.gunName);
  r.Within("pieceUnlock", g.pieceUnlock, Ranges::kPieceUnlock);
  // A gun that deals nothing, has no magazine or no interval between shots cannot be played.
  r.Within("speedShoot", g.speedShoot, Ranges::kShotInterval);
  r.Within("damage", g.damage, Ranges::kGunDamage);
  r.Within("bulletAmount", g.bulletAmount, Ranges::kBulletAmount);
  r.Within("reloadTime", g.reloadTime, Ranges::kReloadTime);
}

void ReadBoosterSo(ObjectReader& r, Datas::BoosterSo& b, const ContentCatalog& catalog) {
  r.Required("boosterType", b.boosterType);
  r.Required("boosterName", b.boosterName);
  r.Optional("icon", b.icon);
  r.Required("des", b.des);
  r.Required("value", b.value);
  r.Check("boosterType", b.boosterType != BoosterType::None, "None is not a booster");
  r.NonEmpty("boosterName", b.boosterName);
  CheckSprite(r, "icon", b.icon, catalog);
  // This is the wide limit for any booster; the switch below narrows it by type. For types that
  // reach its default branch, it is the only limit on the number.
  r.Within("value", b.value, Ranges::kBoosterValue);
  // How the booster manager applies each value: outside these ranges a claim does nothing or
  // breaks the gun (a cooldown cut by 100 % or more).
  switch (b.boosterType) {
    // There is no upper limit of its own here, only that of kBoosterValue. A value of 0.5 stands
    // for half as much maximum health again.
    case BoosterType::HpPlus:
      if (!(b.value > 0))
        r.Problem("value", fmt::format("{} is out of range (above 0: the extra maximum health as "
                                       "a fraction, 1 doubles it)",
                                       b.value));
      break;
    // The bounds are tested before the cast, so only numbers from 1 to kMaxShotPattern are
    // converted to int. The round trip finds fractions: 2.5 becomes 2, which differs from 2.5 and
    // is reported, while 3 comes back unchanged.
    case BoosterType::Multishot:
    case BoosterType::Ricochet:
    case BoosterType::Diagonal:
    case BoosterType::BouncyWall:
      // Bullets or bounces per claim.
      if (b.value < 1 || b.value > kMaxShotPattern ||
          b.value != static_cast<float>(static_cast<int>(b.value)))
        r.Problem("value", fmt::format("{} must be a whole number from 1 to {} (bullets or bounces "
                                       "per claim)",
                                       b.value, kMaxShotPattern));
      break;
    // The upper end is included here: 1 is accepted, while 0 and 1.2 are reported.
    case BoosterType::Healing:
    case BoosterType::AtkPlus:
    case BoosterType::FreezeRounds:
    case BoosterType::ExplosiveShots:
      if (!(b.value > 0 && b.value <= 1))
        r.Problem("value", fmt::format("{} is out of range (above 0, up to 1)", b.value));
      break;
    // Unlike the group above, exactly 1 is refused: 0.99 passes and 1 does not, since a cooldown
    // cut by its whole length would leave none.
    case BoosterType::AtkSpeedPlus:
    case BoosterType::SkillCooldownReduce:
      if (!(b.value > 0 && b.value < 1))
        r.Problem("value", fmt::format("{} is out of range (above 0, below 1)", b.value));
      break;
    default:
      break;
  }
}

void ReadEnemyTurnsData(ObjectReader& r, Datas::EnemyTurnsData& d) {
  r.ObjectList("enemyTurns", d.enemyTurns, true,
               [](ObjectReader& t, Datas::EnemyTurnsData::EnemyTurn& turn) {
                 // The emptiness test runs only when the list was read, so a missing or malformed
                 // list is reported once, with its real cause.
                 if (t.Required("enemyTypes", turn.enemyTypes) && turn.enemyTypes.empty())
                   t.Problem("enemyTypes", "a turn needs at least one enemy");
               });
}

namespace {

// Selects the direction in which ReadQuest compares targets: for these two types a smaller result
// earns more stars, for the others a larger one.
bool UsesTimeRule(UI::QuestType type) {
  return type == UI::QuestType::timeQuest || type == UI::QuestType::deadthTimeQuest;
}

void ReadQuest(ObjectReader& r, LevelConfigs::LevelQuest& q) {
  r.Required("questType", q.questType);
  // Read all three before judging, so a record missing several reports each of them.
  bool has1 = r.Required("target1", q.target1);
  bool has2 = r.Required("target2", q.target2);
  bool has3 = r.Required("target3", q.target3);
  // Combined only after all three reads; joining the Required calls themselves with && would stop
  // at the first failure and hide the rest.
  bool targets = has1 && has2 && has3;
  r.Required("questDescription", q.questDescription);
  r.NonEmpty("questDescription", q.questDescription);
  // With a target missing, the comparisons below would judge a leftover value and report an order
  // the author never wrote.
  if (!targets) return;
  if (UsesTimeRule(q.questType)) {
    // Less is better: 3 stars up to target3, 2 up to target2, else 1. Each star count must be
    // reachable, so target3 is the stricter limit; a whole minute is the least a level can take.
    int least = q.questType == UI::QuestType::timeQuest ? 1 : 0;
    // Only target2 and target3 are compared for these types, as any slower result gets one star
    // anyway. For a timeQuest, target2 = 5 and target3 = 3 pass: 3 gives three stars, 4 or 5 gives
    // two, 6 gives one.
    if (q.target3 < least)
      r.Problem("target3",
                fmt::format("{} is out of range (must be at least {})", q.target3, least));
    // Equality is refused as well: with both at 4, any result good enough for two stars would
    // already earn three, so two stars could not be reached.
    if (q.target3 >= q.target2)
      r.Problem("target3",
                fmt::format("must be below target2 ({} is not below {})", q.target3, q.target2));
  } else {
    // A lower bound on target1 is enough, because the order check below then keeps the other two
    // at or above it. Equal neighbours are accepted here: 10, 10, 20 passes, 10, 5, 20 does not.
    r.AtLeast("target1", q.target1, 0);
    if (q.target2 < q.target1 || q.target3 < q.target2)
      r.Problem("target3", fmt::format("targets must not decrease ({}, {}, {})", q.target1,
                                       q.target2, q.target3));
    // target3 is the largest of the three once the order holds, so checking it against the percent
    // range covers all of them. If the order was just reported at target3, Within stays silent.
    if (q.questType == UI::QuestType::hpQuest) r.Within("target3", q.target3, Ranges::kHpPercent);
  }
}

// The message in ReadReward spells out these same three guns, so a change here needs the same
// change there.
bool HasPieces(GunType type) {
  return type == GunType::ShotGun || type == GunType::SniperRifle ||
         type == GunType::NapalmLauncher;
}

void ReadReward(ObjectReader& r, LevelConfigs::LevelReward& w) {
  r.Required("coinValue", w.coinValue);
  r.Optional("mysticValue", w.mysticValue);
  r.Optional("gunPieceValue", w.gunPieceValue);
  r.ObjectList(
      "rateGunPieces", w.rateGunPieces, false,
      [](ObjectReader& p, LevelConfigs::RateGunPiece& piece) {
        // The type is compared only when it was read; otherwise a leftover value could be blamed
        // for having no pieces.
        if (p.Required("GunPieceType", piece.GunPieceType) && !HasPieces(piece.GunPieceType))
          p.Problem(
              "GunPieceType",
              fmt::format("{} has no pieces (only ShotGun, SniperRifle and NapalmLauncher do)",
                          EnumName(piece.GunPieceType)));
        // Each rate is a fraction from 0 to 1, so a chance of 25 percent is written as 0.25; 25
        // would be reported.
        if (p.Required("Rate", piece.Rate)) p.Within("Rate", piece.Rate, Ranges::kRate);
      });
  r.Within("coinValue", w.coinValue, Ranges::kRewardCoins);
  r.Within("mysticValue", w.mysticValue, Ranges::kRewardScrolls);
  r.Within("gunPieceValue", w.gunPieceValue, Ranges::kRewardPieces);
}

void ReadHeroItem(ObjectReader& r, Datas::HeroItem& item) {
  if (r.Required("itemType", item.itemType)) {
    ItemType t = item.itemType;
    // This lists what is refused, not what is accepted: an item type added to the enum passes as a
    // hero item until it is named here, and the message lists the accepted ones by hand.
    if (t == ItemType::coin || t == ItemType::mysticScroll || t == ItemType::booster)
      r.Problem("itemType",
                "the hero carries only health, shield, freezeBomb, molotov and "
                "invisibilityCloak");
  }
  r.Required("amount", item.amount);
  r.AtLeast("amount", item.amount, 1);
}

}  // namespace

// out.acts is replaced by what is read, but quests and rewards are appended to their lists, so
// `out` must come in with levelQuests and levelRewards empty for their positions to match the
// levels.
void LoadCampaign(const std::filesystem::path& path, const std::string& displayName,
                  GameContent& out, const ContentCatalog& catalog,
                  std::vector<ContentProblem>& problems) {
  auto json = ReadJsonFile(path, displayName, problems);
  if (!json) return;
  ObjectReader root(*json, displayName, "", problems);
  if (!root.IsObject()) return;
  // False only when "acts" is absent or not a list. Problems inside the acts do not change it, so
  // the checks across acts below still run on faulty content.
  bool have = root.ObjectList("acts", out.acts, true, [&](ObjectReader& a, Datas::ActSO& act) {
    a.Required("actNumber", act.actNumber);
    a.Required("actName", act.actName);
    a.NonEmpty("actName", act.actName);
    a.AtLeast("actNumber", act.actNumber, 1);
    a.ObjectList("levels", act.levels, true, [&](ObjectReader& l, Datas::LevelSo& level) {
      l.Required("levelType", level.levelType);
      if (l.Required("listSection", level.listSection)) {
        if (level.listSection.empty())
          l.Problem("listSection", "a level needs at least one section");
        // Missing ids are gathered first and judged after the loop, because whether they are a
        // warning or errors depends on the whole list.
        std::vector<std::string> missing;
        bool formed = true;
        for (size_t i = 0; i < level.listSection.size(); ++i) {
          const std::string& id = level.listSection[i];
          if (!IsCampaignSectionId(id)) {
            // Pushed directly with the index added to the path, as in
            // "/acts/0/levels/2/listSection/1". Passing "listSection/1" to Problem would escape
            // the slash and name a field that does not exist.
            problems.push_back({displayName, l.ChildPath("listSection") + "/" + std::to_string(i),
                                fmt::format("\"{}\" is not a section id (like a0l0s0)", id)});
            formed = false;
          } else if (catalog.sectionIds && !catalog.sectionIds->count(id)) {
            missing.push_back(id);
          }
        }
        // Sections are authored level by level: a level with none of its sections yet is only
        // announced; a level with some of them must have them all.
        if (formed && !missing.empty() && missing.size() == level.listSection.size()) {
          std::string ids;
          for (auto& id : missing) ids += (ids.empty() ? "" : ", ") + id;
          problems.push_back({displayName, l.ChildPath("listSection"),
                              fmt::format("no section of this level is authored yet ({})", ids),
                              true});
        } else {
          // A second pass over the list recovers the index of each missing id for its path. An id
          // listed twice is reported at both places, and the loop reports nothing when `missing`
          // is empty.
          for (size_t i = 0; i < level.listSection.size(); ++i)
            if (std::find(missing.begin(), missing.end(), level.listSection[i]) != missing.end())
              problems.push_back({displayName, l.ChildPath("listSection") + "/" + std::to_string(i),
                                  fmt::format("no section named \"{}\"", level.listSection[i])});
        }
      }
      l.ObjectList("heroItems", level.heroItems, false, ReadHeroItem);
      // Fresh objects for each level, so fields left out of one level cannot inherit values from
      // the level before.
      LevelConfigs::LevelQuest quest;
      LevelConfigs::LevelReward reward;
      l.Object("quest", quest, true, ReadQuest);
      l.Object("reward", reward, true, ReadReward);
      // Both are appended even when reading them failed, so one bad quest does not shift those of
      // later levels. As levels are read act after act, the position in these lists is the
      // campaign-wide level index.
      out.levelQuests.push_back(std::move(quest));
      out.levelRewards.push_back(std::move(reward));
    });
    if (static_cast<int>(act.levels.size()) != StaticValue::levelAmountInAct)
      a.Problem("levels", fmt::format("an act needs {} levels, found {}",
                                      StaticValue::levelAmountInAct, act.levels.size()));
  });
  // The nested readers are finished by ObjectList and Object, but the root was made by hand and
  // needs its own call. It must follow the read of "acts", or that key would be reported as
  // unknown.
  root.Finish();
  // Without a list of acts the cause is already reported, and a count of levels would only add
  // noise.
  if (!have) return;
  // Act numbers start at 1 and follow the order in the file: the act at index 2 must be number 3.
  // This also catches duplicates and gaps, since one of the acts involved is then out of place.
  for (size_t i = 0; i < out.acts.size(); ++i)
    if (out.acts[i].actNumber != static_cast<int>(i) + 1)
      problems.push_back(
          {displayName, fmt::format("/acts/{}/actNumber", i),
           fmt::format("act {} must be numbered {}, not {}", i, i + 1, out.acts[i].actNumber)});
  // The check inside each act cannot see a missing or surplus act, as every act present may have
  // the right number of levels; only the total shows it.
  if (out.LevelCount() != kCampaignLevelAmount)
    root.Problem("acts", fmt::format("the campaign has {} levels, saves expect {}",
                                     out.LevelCount(), kCampaignLevelAmount));
}

}  // namespace Valdrin::Content
