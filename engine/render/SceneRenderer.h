#pragma once
// Walks the scenes and fills a draw list: every loaded scene in load order, then the kept-alive scene;
// root canvases by sorting order; within a tree, parents before children and later siblings over earlier.
#include "engine/render/DrawList.h"

namespace engine {

class Runtime;

class SceneRenderer {
public:
    // Replaces the list's contents with this frame's draw commands. Inactive objects, objects marked for
    // destruction, disabled components and subtrees whose canvas-group alpha is 0 are skipped; each
    // drawable gets the product of the enclosing groups' alphas. Allocates nothing once the list has grown.
    static void BuildDrawList(Runtime& runtime, DrawList& list);
};

}  // namespace engine
