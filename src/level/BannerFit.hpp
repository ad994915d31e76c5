#pragma once

class GameObject;

// Banners on the play field pop in from a larger size; these keep them inside
// the screen whatever its shape, so no banner ever starts clipped.
namespace BannerFit {

// Canvas units kept free at the left and the right edge.
inline constexpr float kMargin = 32;

// The largest scale up to `want` at which something `width` canvas units wide
// fits in `room` canvas units with kMargin to spare on each side. A width of 0
// or less (nothing to show) or no room known (0) leaves `want` as it is.
float Scale(float want, float width, float room);

// The width in canvas units of the canvas that `object` is drawn on; 0 when it
// is on none.
float CanvasWidth(const GameObject& object);

}  // namespace BannerFit
