/*
 * Reads the projectiles and gun mounts in two passes. Each entry first goes through its own
 * reader, which checks its fields alone; LoadProjectiles then compares the entries with one
 * another and with the guns. That second pass looks guns up in `out` and searches `problems` for
 * faults of the guns file, so the guns must already be loaded into both.
 */
#include <filesystem>
#include <set>

#include <fmt/format.h>

#include "game/config/ContentRecords.h"

// records/projectiles.json: every projectile template and the mount of every gun of guns.json.
namespace Valdrin::Content {

namespace {

// Values are read first and checked afterwards, so an optional field left out is checked with the
// default that ProjectileSo gives it.
void ReadProjectileSo(ObjectReader& r, Datas::ProjectileSo& p, const ContentCatalog& catalog) {
  r.Required("id", p.id);
  r.Required("sprite", p.sprite);
  CheckSprite(r, "sprite", p.sprite, catalog);
  r.Optional("width", p.width);
  r.Optional("height", p.height);
  r.Optional("radius", p.radius);
  r.Optional("speed", p.speed);
  r.Optional("lifeTime", p.lifeTime);
  r.Optional("fxExplosion", p.fxExplosion);
  r.Optional("fxExplosionAround", p.fxExplosionAround);
  r.Optional("sfxExplosion", p.sfxExplosion);
  r.Optional("hostile", p.hostile);
  // An id that could not be read already has its problem, so its form is judged only when reading
  // succeeded.
  if (!r.Failed("id") && !IsValidId(p.id))
    r.Problem("id", fmt::format("\"{}\" is not an id", p.id));
  r.NonEmpty("sprite", p.sprite);
  for (auto [key, value] :
       {std::pair{"width", p.width}, {"height", p.height}, {"radius", p.radius}})
    r.Within(key, value, Ranges::kProjectileSize);
  r.Within("speed", p.speed, Ranges::kProjectileSpeed);
  r.Within("lifeTime", p.lifeTime, Ranges::kLifeTime);
  // Pairs hold pointers here, so the strings are not copied as the numbers above are.
  for (auto [key, value] :
       {std::pair{"fxExplosion", &p.fxExplosion}, {"fxExplosionAround", &p.fxExplosionAround}})
    r.Check(key, Datas::IsCombatEffect(*value),
            fmt::format("\"{}\" is not a hit effect (known: fx.bulletHit, fx.sparkHit, "
                        "fx.explosion, fx.explosionAround, fx.napalmHit)",
                        *value));
}

void ReadGunMountSo(ObjectReader& r, Datas::GunMountSo& m) {
  r.Required("gunType", m.gunType);
  r.Optional("gunClass", m.gunClass);
  r.Required("bullet", m.bullet);
  r.Optional("sfxShoot", m.sfxShoot);
  r.Optional("cartridge", m.cartridge);
  r.Check("gunType", m.gunType != GunType::None, "None is not a gun");
  // Checked even when the field is left out, so the default class of GunMountSo has to be in
  // kGunClasses too.
  bool known = false;
  for (auto c : Datas::kGunClasses) known = known || c == m.gunClass;
  r.Check("gunClass", known,
          fmt::format("\"{}\" is not a gun class (GunBase, GunShotgun, GunGatling, GunSlingshot)",
                      m.gunClass));
}

}  // namespace

void LoadProjectiles(const std::filesystem::path& assetsDir, GameContent& out,
                     const ContentCatalog& catalog, std::vector<ContentProblem>& problems) {
  const std::string name = "records/projectiles.json";
  auto json = ReadJsonFile(assetsDir / "records" / "projectiles.json", name, problems);
  if (!json) return;
  ObjectReader root(*json, name, "", problems);
  if (!root.IsObject()) return;
  // Kept for the bullet check below: without a readable projectile list, every mount would be
  // blamed for an unknown bullet.
  bool haveProjectiles = root.ObjectList(
      "projectiles", out.projectiles, true,
      [&](ObjectReader& r, Datas::ProjectileSo& p) { ReadProjectileSo(r, p, catalog); });
  bool haveMounts =
      root.ObjectList("gunMounts", out.gunMounts, true,
                      [&](ObjectReader& r, Datas::GunMountSo& m) { ReadGunMountSo(r, m); });
  root.Finish();

  std::set<std::string> ids;
  // The later entry takes the blame: ids "a", "b", "a" give one problem, at /projectiles/2/id.
  for (size_t i = 0; i < out.projectiles.size(); ++i)
    if (!ids.insert(out.projectiles[i].id).second)
      problems.push_back({name, fmt::format("/projectiles/{}/id", i),
                          fmt::format("{} appears more than once", out.projectiles[i].id)});
  // With no mounts read, the last check would report every gun as lacking one.
  if (!haveMounts) return;
  // Against a guns.json that has problems of its own, a mismatch only repeats them.
  bool gunsSound = true;
  // Even a warning about the guns file turns the gun checks off, as severity is not looked at.
  for (auto& p : problems) gunsSound = gunsSound && p.file != "records/guns.json";
  // Serves two checks: a failed insert shows a repeated mount, and a gun absent at the end has
  // none. For guns A and B with mounts A and A, index 1 is a repeat and B has no mount.
  std::set<GunType> mounted;
  for (size_t i = 0; i < out.gunMounts.size(); ++i) {
    const auto& m = out.gunMounts[i];
    // ReadGunMountSo has already reported None, so it must not count as a repeat or as a missing
    // gun as well.
    if (m.gunType == GunType::None) continue;
    if (!mounted.insert(m.gunType).second)
      problems.push_back({name, fmt::format("/gunMounts/{}/gunType", i),
                          fmt::format("{} appears more than once", EnumName(m.gunType))});
    if (gunsSound && !out.FindGun(m.gunType))
      problems.push_back(
          {name, fmt::format("/gunMounts/{}/gunType", i),
           fmt::format("{} has no record in records/guns.json", EnumName(m.gunType))});
    // Null when no projectile has that id. A bullet that is found is still tested for being
    // hostile, even if the list as a whole had faults.
    const Datas::ProjectileSo* bullet = out.FindProjectile(m.bullet);
    if (haveProjectiles && !bullet)
      problems.push_back({name, fmt::format("/gunMounts/{}/bullet", i),
                          fmt::format("no projectile \"{}\" in /projectiles", m.bullet)});
    else if (bullet && bullet->hostile)
      problems.push_back({name, fmt::format("/gunMounts/{}/bullet", i),
                          fmt::format("\"{}\" is an enemy projectile", m.bullet)});
  }
  // Every gun a hero can be given must be mountable.
  if (gunsSound)
    for (size_t i = 0; i < out.guns.size(); ++i)
      if (out.guns[i].gunType != GunType::None && !mounted.count(out.guns[i].gunType))
        problems.push_back({name, "/gunMounts",
                            fmt::format("no mount for the gun {} of records/guns.json",
                                        EnumName(out.guns[i].gunType))});
}

}  // namespace Valdrin::Content
