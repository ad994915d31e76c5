#pragma once

// The content names of the space chicken's and the meteorites' components and
// of the engine parts they are built from: "DVChickenSpace", "DVThienThach",
// "ThienThach1" ... "ThienThach9", "SpriteRenderer", "Rigidbody2D" and
// "AudioSource" (whose "clip" names a sound file, loaded once and kept for the
// whole run). Called by RegisterGameComponents.
void RegisterEnemyComponents();
