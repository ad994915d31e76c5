#pragma once

class PageBase;

// The shared menu pieces the arcade map and the level-start popup reach
// through the page manager: the home page, the coin bar and the meteorites of
// the menus. Each is absent (nullptr, nothing shown) while the scene has none.
namespace MenuLinks {
PageBase* HomePage();
// Shows the coin-balance bar at the top and the menu meteorite particles.
void ShowTopCoinAndParticles();
}  // namespace MenuLinks
