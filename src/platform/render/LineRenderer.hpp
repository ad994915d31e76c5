#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/RenderTypes.hpp"

class Sprite;

// A strip through a list of points (a lightning bolt, a trail), in world space
// or in its object's local space. Width and colour run from the start values at
// the first point to the end values at the last, by length along the line;
// corners are mitred. With a sprite, its picture is stretched along the line
// (u along, v across); `textureRect` picks a part of it (x, y from the top left,
// in fractions), e.g. one cell of an animated sheet.
class LineRenderer : public Cloneable<LineRenderer, Drawable> {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::shared_ptr<Sprite> sprite;
    Rect textureRect{0, 0, 1, 1};
    BlendMode blendMode = BlendMode::Alpha;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Grows (new points at the origin) or cuts the list.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return points_; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    void Render(Graphics& graphics) override;

private:
    std::vector<Vector3> points_;
    // Reused from frame to frame.
    std::vector<Vector2> world_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
};
