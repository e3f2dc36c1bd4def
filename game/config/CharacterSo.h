#pragma once

#include <string>
#include <vector>

#include "game/config/HeroEnums.h"

namespace Valdrin::Datas {

// Gameplay tuning of one hero. Fields holding a template name the id of a registered template
// (empty: none); animation fields are state names of the hero's skeleton.
struct CharacterSo {
  CharacterType characterType = CharacterType::LunaShadow;
  GunType gunDefault = GunType::None;
  int baseHp = 0;
  float baseDamage = 0;
  float atkSpeed = 0;
  float baseCrit = 0;
  int baseCoin = 0;
  int baseMystic = 0;
  float skillDuration = 0;
  float skillCoolDown = 0;
  std::vector<float> skillStar;
  float runSpeed = 20;
  float gravityScale = 20;
  float jumpSpeed = 80;
  float minimumJumpDuration = 2;
  float jumpInterruptFactor = 2;
  float crouchVelocity = 25;
  float crouchDuration = 0.4f;
  std::string groundJumpTag = "groundJump";
  std::string fxJumpTemplate;
  float dashDuration = 0.2f;
  float dashSpeed = 100;
  std::string dashFx;
  float speedDown = 0.5f;
  std::string fxCling;
  std::string wallCling = "wallCling";
  float jumpClingSpeed = 100;
  std::string idle = "idle";
  std::string walk = "walk";
  std::string run = "run";
  std::string runback = "runback";
  std::string crouch = "crouch";
  std::string raise = "jump";
  std::string fall = "fall";
  std::string dash = "dash";
  std::string shoot = "shoot";
  std::string animAimName = "aim";
  std::string slide = "slide";
  std::string dead = "dead";
};

// How a hero is presented in the menus. Sprite fields hold sprite ids, skeletonData the id of a
// skeleton in assets/.
struct CharacterUISo {
  CharacterType characterType = CharacterType::LunaShadow;
  std::string icon;
  std::string iconSkill;
  std::string iconGunDefault;
  std::string characterName;
  std::string characterDes;
  std::string characterSkillDes;
  std::string rarity = "Epic";
  std::string skeletonData;
  std::string skinDefault = "default";
  std::string idleGun = "idle_gun";
  std::string changeGun = "change_gun";
};

}  // namespace Valdrin::Datas
