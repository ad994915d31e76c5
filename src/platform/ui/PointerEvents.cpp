/*
 * Destroying a handler removes it from the event systems' pointer state.
 */
#include "platform/ui/PointerEvents.hpp"

#include "platform/ui/EventSystem.hpp"

PointerHandler::~PointerHandler() { EventSystem::Forget(this); }
DragHandler::~DragHandler() { EventSystem::Forget(this); }
