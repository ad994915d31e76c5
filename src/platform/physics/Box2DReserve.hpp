#pragma once

#include <cstddef>

class b2World;

// Box2D grows its own storage the first time a world holds more of something
// than ever before: body, fixture and contact blocks, broad-phase tree nodes,
// the moved-proxy and pair buffers. Each growth is a heap allocation in the
// middle of play. ReserveBox2D makes a world hold, for an instant, `bodies`
// bodies with a fixture each, placed far outside play in small overlapping
// clusters so that they form pairs and contacts, then destroys them: their
// memory stays on Box2D's free lists and in its buffers' capacity, so play up
// to that many allocates nothing there.
//
// The world must not be stepping. No contact listener is called: the
// clusters' contacts are made and destroyed without ever being updated, so
// none of them begins or ends touching. Proxies of the scene that moved since
// the last step are paired now rather than at the start of the next step,
// which forms the same pairs.
void ReserveBox2D(b2World& world, std::size_t bodies);
