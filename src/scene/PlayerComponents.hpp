#pragma once

// The ship side's component types as content names them, with their fields
// (content/README.md lists them all):
//   "DVItem" ("typeItem") and the item kinds "Trung", "DuiGa", "Shit",
//   "bonusbullet", "CoinGold", "CoinSilver", "ThitGa1", "ThitGa2",
//   "BulletSpace", "BulletChicken9", "Hamberger";
//   "DVPlayerController" (its parts by child path: "Animation", "arrGun1",
//   "Duoi", "Particle", "goSafe", "EffectDie", "trRocket"; "DefaultPosition";
//   the hit area is the Collider2D on the ship's own object);
//   "DVBullet"; "DVRocket" ("goEff1" and "goEff" by child path, "goEff3"
//   naming a template of the same file);
//   the effects "ChickenDieEffect", "HappyNewYearEffect", "RocketHitEffect" and
//   "FireworkTint" ("colors"); "ShakeOnEnable" ("strength", "seconds") and the
//   "ScreenShake" setting ("scale").
void RegisterPlayerComponents();
