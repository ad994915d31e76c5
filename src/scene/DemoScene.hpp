#pragma once

class Scene;

// The presentation demo: the starfield, the three ships firing, falling pickups,
// sparks, a flapping chicken, coloured text and a button that plays a sound.
void BuildDemoScene(Scene& scene);
