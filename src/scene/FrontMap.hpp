#pragma once

#include "platform/math/Vector.hpp"
#include "scene/ComponentRegistry.hpp"

class ArcadeMapPage;
class GameObject;
class Scene;
class StartArcadePage;

// The pages of the Arcade road.
struct ArcadeMapPages {
    ArcadeMapPage* map = nullptr;
    StartArcadePage* start = nullptr;
};

// Builds the arcade map page (backdrop with its parallax layer, the scroll view
// of thirty level nodes on a winding path, the path line, the under-development
// marker above level 30, the selection marker and the back-to-home button) and
// the level-start popup (panel, headers, bullet choice, boost slots, Start and
// close buttons) under `canvas`, both inactive, ready for PageManager::ShowPage.
// A level is a boss level when its file "Maps/MapN" names a boss; a level
// without a file is a normal level (logged once for all of them). A page
// manager already in the scene gets both pages. Missing art is reported in
// `errors` and drawn as a flat placeholder.
ArcadeMapPages BuildArcadeMapPages(Scene& scene, GameObject& canvas, ContentErrors& errors);

// Where the level nodes sit: node k (0-based) at anchored (x, y) of the map
// content, measured from its bottom centre, and the content's height.
Vector2 ArcadeMapNodePosition(int k);
float ArcadeMapContentHeight();
