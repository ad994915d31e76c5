#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "scene/UiKit.hpp"

namespace ui {

// Builds a page node (see PageNode) and adds the page component `T` to it,
// wired to the node's canvas group so the page can fade itself in and out.
template <class T>
T& MakePage(Scene& scene, const char* name, GameObject& parent, float dim = 0) {
    GameObject& node = PageNode(scene, name, parent, dim);
    T& page = node.AddComponent<T>();
    page.CanvasGroup = node.GetComponent<CanvasGroup>();
    return page;
}

}  // namespace ui
