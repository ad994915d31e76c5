/*
 * Times, aims and draws the strikes of a lightning weapon. Update counts timer down and, once it
 * has run out, either calls Trigger or, in ManualMode, blanks both renderers. Trigger picks the
 * end point, damages the target, lets Bolt build the jagged points into segments and hands over to
 * DrawBolt, which works from that list alone.
 */
#include "player/DVBullet5.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Messages.hpp"
#include "platform/core/Time.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/LineRenderer.hpp"
#include "player/DVPlayerController.hpp"

void DVBullet5::Awake() {
    if (!lineRenderer) lineRenderer = gameObject().GetComponent<LineRenderer>();
}

// A new pointer field that refers to a cloned object needs its own line here.
void DVBullet5::RemapReferences(CloneMap& map) {
    map.Remap(StartObject);
    map.Remap(EndObject);
    map.Remap(EffEnd);
    map.Remap(lineRenderer);
    map.Remap(haloRenderer);
}

void DVBullet5::Update() {
    if (timer <= 0) {
        if (ManualMode) {
            timer = Duration;
            if (lineRenderer) lineRenderer->SetPositionCount(0);
            if (haloRenderer) haloRenderer->SetPositionCount(0);
        } else {
            Trigger();
        }
    }
    timer -= Time::deltaTime;
}

void DVBullet5::Trigger() {
    // Carries over the time by which the last strike came due too early, so the rate holds on
    // uneven frames: with Duration 0.05 and timer at -0.01 the next strike is due after 0.04. A
    // call while timer is still positive gets the full Duration.
    timer = Duration + std::min(0.0f, timer);
    const Vector3 s = StartObject ? StartObject->transform().position() + StartPosition : StartPosition;
    DVPlayerController* ship = DVPlayerController::Instance;
    GameObject* target = ship ? ship->getTargetBullet5() : nullptr;
    EndObject = target;
    Vector3 e;
    if (target) {
        e = target->transform().position();
        target->SendMessage(&HitReceiver::OnHit, dame);
    } else {
        const float shipY = ship ? ship->transform().position().y : 0;
        e = {Random::Range(-1.0f, 1.0f), shipY + Random::Range(10.0f, 11.7f), 0};
    }
    if (EffEnd) EffEnd->transform().SetPosition(e);
    segments = Bolt(s, e, Generations, ChaosFactor);
    DrawBolt();
}

void DVBullet5::DrawBolt() {
    if (lineRenderer) lineRenderer->SetPositions(segments);
    if (!haloRenderer) return;
    // The halo follows every stride-th point and the end: a wide strip through
    // every kink of the bolt would fray into spikes at its corners.
    const int n = static_cast<int>(segments.size());
    if (n < 2) {
        haloRenderer->SetPositionCount(0);
        return;
    }
    const int stride = std::max(1, haloStride);
    // Counting from n - 2 keeps the last strided index short of the end point, which is then added
    // once: 65 points at stride 8 give 9 halo points, 0, 8 and so on to 56, then 64.
    const int count = (n - 2) / stride + 2;
    haloRenderer->SetPositionCount(count);
    for (int i = 0; i + 1 < count; ++i) haloRenderer->SetPosition(i, segments[static_cast<std::size_t>(i * stride)]);
    haloRenderer->SetPosition(count - 1, segments.back());
}

std::vector<Vector3> DVBullet5::Bolt(Vector3 s, Vector3 e, int generations, float chaos) {
    std::vector<Vector3> points{s, e};
    const float dx = e.x - s.x, dy = e.y - s.y;
    // With chaos 0.15 and a bolt 10 long, a midpoint may move 1.5 to either side, then 0.75, then
    // 0.375.
    float limit = chaos * std::sqrt(dx * dx + dy * dy);
    for (int g = 0; g < std::max(0, generations); ++g) {
        std::vector<Vector3> next;
        next.reserve(points.size() * 2 - 1);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vector3 a = points[i], b = points[i + 1];
            const float sx = b.x - a.x, sy = b.y - a.y;
            // Segments of zero length get a zero normal below, so their midpoint stays put and
            // nothing is divided by zero.
            const float len = std::sqrt(sx * sx + sy * sy);
            // Perpendicular to the segment within the screen plane.
            const float nx = len > 0 ? -sy / len : 0, ny = len > 0 ? sx / len : 0;
            const float d = Random::Range(-limit, limit);
            next.push_back(a);
            next.push_back({(a.x + b.x) / 2 + nx * d, (a.y + b.y) / 2 + ny * d, (a.z + b.z) / 2});
        }
        next.push_back(points.back());
        points = std::move(next);
        limit /= 2;
    }
    return points;
}
