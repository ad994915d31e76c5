#pragma once

class Scene;

// A screen that shows every enemy projectile, meteorite and pickup of the
// arcade side by side on the starfield, labelled, for judging at a glance that
// hazards and pickups cannot be mixed up. Each picture is the art, size and
// tint its template gives it, drawn at its size in play (one world unit is 100
// canvas units); small ones are repeated at three times their size beside it.
// The pictures are world sprites drawn above the field (as play draws them),
// the labels a canvas of their own; every other canvas of the scene is closed.
void BuildContactSheet(Scene& scene);
