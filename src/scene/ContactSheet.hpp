#pragma once

class Scene;

// A screen that shows every enemy projectile, meteorite and pickup of the
// arcade side by side on the starfield, labelled, for judging at a glance that
// hazards and pickups cannot be mixed up. Each picture is the art, size and
// tint its template gives it, drawn at its size in play (one world unit is 100
// canvas units); small ones are repeated at three times their size beside it.
// Built over whatever the scene shows, on a canvas above every other.
void BuildContactSheet(Scene& scene);
