#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that receives input events through the EventDispatcher. A listener is registered
// once, either bound to a node (scene-graph priority: front-most node first) or with a fixed
// priority. A node-bound listener gets nothing while its node is paused, hidden (anywhere up
// the tree) or not in the running scene.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    [[nodiscard]] Type type() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] bool isRegistered() const { return registered_; }
    // The bound node, or null for a fixed-priority listener.
    [[nodiscard]] Node* node() const { return node_; }
    [[nodiscard]] int fixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}
    ~EventListener() override = default;

private:
    friend class EventDispatcher;

    Type type_;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long order_ = 0;  // Registration order, for ties.
    bool enabled_ = true;
    bool registered_ = false;
};

}  // namespace engine
