#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/NotCopied.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/render/SortingLayer.hpp"

class Graphics;

// Base of every component that draws (sprites, lines, particles, the UI
// canvas). Each frame Graphics asks every live Drawable of the drawn scene to
// Render: submit its triangles to the frame's queue (Graphics::Draw*), with a
// DrawKey that places them in the frame's order. Drawables never draw to SDL
// directly.
//
// A Drawable is listed from construction to destruction (copies made by
// Instantiate too), so a derived class needs no OnEnable/OnDisable bookkeeping;
// objects that are not live are skipped at draw time.
class Drawable : public Component {
public:
    int sortingLayerID = SortingLayer::Default;
    int sortingOrder = 0;

    Drawable();
    Drawable(const Drawable&) = default;
    ~Drawable() override;

    // The copy is listed on its own.
    void OnCloned() override;

    std::string_view sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
    void SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::NameToID(name); }

    // Submits this frame's drawing.
    virtual void Render(Graphics& graphics) = 0;

    // The world-pass key for this component: its layer, order and the object's z.
    DrawKey worldKey() const;

    // Every Drawable that exists, in creation order; destroyed ones leave a
    // nullptr until the next Compact. Draws with equal keys go in this order.
    static const std::vector<Drawable*>& All() { return all_; }
    // Closes the holes left by destroyed Drawables (Graphics does it once per frame).
    static void Compact();

private:
    void Enlist();
    inline static std::vector<Drawable*> all_;
    inline static bool holes_ = false;
    NotCopied<std::size_t> slot_;
};
