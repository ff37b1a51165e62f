/*
 * Walks from the node up through its parents and refuses the touch at the first paused node or
 * scroll view whose window misses the point.
 */
#include "engine/widgets/private/TouchGate.h"

#include "engine/scene/Node.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

bool touchReaches(const Node& node, Vec2 worldPoint) {
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        if (at->isPaused()) {
            return false;
        }
        // The node itself gets only the pause test.
        if (at != &node) {
            const auto* scrollView = dynamic_cast<const ScrollView*>(at);
            if (scrollView != nullptr && !scrollView->viewContainsWorldPoint(worldPoint)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
