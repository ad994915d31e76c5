#include "player/DVItem.hpp"

#include "platform/core/Transform.hpp"

DVItem::DVItem(const DVItem& other)
    : Cloneable<DVItem>(other), typeItem(other.typeItem), id(other.id), speed(other.speed), arrow(other.arrow) {}

void DVItem::Init(Vector3 pos, int idBullet) {
    // The first step of a launch; the fall itself comes with the pickups.
    id = idBullet;
    transform().SetPosition(pos);
}

void DVItem::Disable() {
    // An egg breaks before it is parked; the break comes with the pickups.
    if (typeItem == TypeItem::Trung) return;
    for (std::size_t i = 0; i < OnRecyle.size(); ++i) OnRecyle[i]();
}
