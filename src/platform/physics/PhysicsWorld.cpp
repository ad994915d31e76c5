#include "platform/physics/PhysicsWorld.hpp"

void PhysicsWorld::Simulate(float) {}
