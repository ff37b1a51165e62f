#pragma once

#include <cstddef>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;

// Delivers touches and keys to listeners.
//
// Order: fixed priorities below 0 (lowest first), then node-bound listeners front-most node
// first (the reverse of drawing order; a node's listeners in the order they were added), then
// fixed priorities above 0. Each touch id is handled on its own.
//
// Hosts and the test harness inject events in design points; they are queued and delivered in
// the input phase of the next logic step. Callbacks may add and remove listeners and nodes:
// the bound node is retained while its listener runs.
class EventDispatcher {
public:
    // The one the director drives and the widgets register with.
    static EventDispatcher& instance();
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener until it is removed. A listener already registered is refused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // A modal layer's listener, bound to `node`: it claims every touch that reaches the node and
    // keeps it from everything below. Callers may set its other handlers, or replace the claim.
    EventListenerTouchOneByOne* addModalTouchListener(Node* node);
    // Priority 0 belongs to node-bound listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

    // ---- Injection (queued)
    void touchBegan(int id, Vec2 designPoint);
    void touchMoved(int id, Vec2 designPoint);
    void touchEnded(int id, Vec2 designPoint);
    void touchCancelled(int id, Vec2 designPoint);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    [[nodiscard]] bool hasQueuedEvents() const { return !queue_.empty(); }
    // Also forgets the held keys: what comes next starts with every key up.
    void clearQueuedEvents();

    // Delivers what was queued before the call (the director's input phase).
    void dispatchQueuedEvents();
    // The scene whose drawing order ranks node-bound listeners (the director's running scene);
    // nodes outside it take nothing. Not retained: its owner sets it again when it changes.
    void setSceneRoot(const Node* root) { sceneRoot_ = root; }

    // Whether the key's last delivered event was a press: what is held down in this step (a
    // plane steered by the arrow keys). A release of a key never pressed is still delivered.
    [[nodiscard]] bool isKeyDown(KeyCode key) const { return heldKeys_.count(key) != 0; }

    // Takes over a shared touch: the listeners that claimed touch `id` after `listener` get
    // onTouchCancelled now and nothing more of it (a scroll view that starts a drag over the
    // buttons of its content).
    void cancelTouchBelow(const EventListener* listener, int id);
    // Joins `listener` to the claimers of touch `id` while that finger is down, as if it had
    // claimed it at its start: an overlay that leaves hands the finger it held to the node
    // beneath. Returns the touch as it stands now; null when it is not down, or the listener is
    // not registered or already claims it.
    const Touch* claimTouch(EventListener* listener, int id);

private:
    struct QueuedEvent {
        enum class Kind { Began, Moved, Ended, Cancelled, KeyPressed, KeyReleased };
        Kind kind;
        int id;
        Vec2 point;
        KeyCode key;
    };

    void add(EventListener* listener);
    void dispatchBegan(int id, Vec2 point);
    void dispatchMovedOrEnded(QueuedEvent::Kind kind, int id, Vec2 point);
    void dispatchKey(KeyCode key, bool pressed);
    // Registered listeners of one type in delivery order.
    [[nodiscard]] std::vector<RefPtr<EventListener>> ordered(EventListener::Type type) const;
    [[nodiscard]] static bool canReceive(const EventListener& listener);
    [[nodiscard]] bool claims(const EventListener* listener, int id) const;

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<QueuedEvent> queue_;
    std::vector<QueuedEvent> dispatching_;
    std::unordered_map<int, Touch> touches_;
    std::unordered_map<int, std::vector<RefPtr<EventListener>>> claims_;
    std::vector<RefPtr<EventListener>> delivering_;
    std::set<KeyCode> heldKeys_;
    unsigned long nextOrder_ = 1;
    const Node* sceneRoot_ = nullptr;
    int nodeObserver_ = 0;  // With the runtime, which says when a node ends.
};

}  // namespace engine
