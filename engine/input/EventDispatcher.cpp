/*
 * Queues touches and keys as the host reports them and delivers them to listeners when
 * dispatchQueuedEvents is called. A new touch is offered to listeners in priority order, and those
 * that accept it become its claimers; its later moves and its end go to the claimers alone,
 * without a new search. Keys have no claims and are offered afresh each time. Callbacks may add or
 * remove listeners, end nodes or change claims, so deliveries walk retained copies and check each
 * listener again just before calling it.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Marks a node that the drawing walk has not reached.
constexpr std::size_t kUnranked = std::numeric_limits<std::size_t>::max();

bool visibleUpTheTree(const Node* node) {
    for (; node != nullptr; node = node->parent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Numbers the visible nodes of interest in drawing order, so the front-most has the highest.
void rankInDrawingOrder(const Node& node, std::unordered_map<const Node*, std::size_t>& ranks,
                        std::size_t& next) {
    if (!node.isVisible()) {
        return;
    }
    const auto& children = node.children();
    // The loop stops at the first child with z 0 or more, so it relies on children being sorted by
    // z. For a parent with children A at z -1 and B at z 0, A gets rank 0, the parent 1 and B 2. A
    // hidden node returns above, which leaves its whole subtree unranked.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        rankInDrawingOrder(*children[i], ranks, next);
    }
    auto it = ranks.find(&node);
    if (it != ranks.end()) {
        it->second = next;
    }
    // Counts nodes without listeners too; the gaps do no harm, since ranks are only compared.
    ++next;
    for (; i < children.size(); ++i) {
        rankInDrawingOrder(*children[i], ranks, next);
    }
}
}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

EventDispatcher& EventDispatcher::instance() {
    // Never destroyed, like the runtime that tells it of nodes ending.
    static EventDispatcher* dispatcher = new EventDispatcher();
    return *dispatcher;
}

// The runtime's node notice drops the listeners bound to that node, so none is left pointing at a
// node that has ended.
EventDispatcher::EventDispatcher()
    : nodeObserver_(Runtime::instance().addNodeObserver(
          [this](const Node* node) { removeEventListenersForTarget(node); })) {
}

EventDispatcher::~EventDispatcher() {
    Runtime::instance().removeNodeObserver(nodeObserver_);
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        log(LogLevel::Warning, "Input", "a listener needs a listener object and a node");
        return;
    }
    // A listener has one node, one priority and one place in the order, so it must be removed
    // before it can be added again.
    if (listener->registered_) {
        log(LogLevel::Warning, "Input", "a listener is registered once");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    add(listener);
}

EventListenerTouchOneByOne* EventDispatcher::addModalTouchListener(Node* node) {
    // Accepting and swallowing a touch keeps it from everything behind the node and from positive
    // fixed priorities. Listeners with a negative fixed priority are asked earlier and can still
    // take it. With a null node the listener is returned unregistered.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](const Touch&) { return true; };
    addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    // Priority 0 is reserved for listeners bound to a node.
    if (listener == nullptr || fixedPriority == 0) {
        log(LogLevel::Warning, "Input", "a fixed-priority listener needs a priority other than 0");
        return;
    }
    if (listener->registered_) {
        log(LogLevel::Warning, "Input", "a listener is registered once");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    add(listener);
}

void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    // The growing number settles ties: among equals, the listener registered first is asked first.
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) {
        return;
    }
    // The fields are cleared before the erase, which may release the last reference. Claims are
    // left alone; deliveries skip a claimer that is no longer registered.
    listener->registered_ = false;
    listener->node_ = nullptr;
    listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (listeners_.empty()) {
        return;
    }
    auto bound = [node](const RefPtr<EventListener>& listener) {
        if (listener->node_ != node) {
            return false;
        }
        listener->registered_ = false;
        listener->node_ = nullptr;
        return true;
    };
    // The predicate also unbinds what it matches, which works because remove_if applies it exactly
    // once to each element.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), bound), listeners_.end());
}

void EventDispatcher::removeAllEventListeners() {
    for (const auto& listener : listeners_) {
        listener->registered_ = false;
        listener->node_ = nullptr;
    }
    // With claims and touches gone, later moves and ends of a finger that is still down are
    // ignored until it begins a new touch.
    listeners_.clear();
    claims_.clear();
    touches_.clear();
}

// ---- Injection

void EventDispatcher::touchBegan(int id, Vec2 designPoint) {
    queue_.push_back({QueuedEvent::Kind::Began, id, designPoint, KeyCode::Unknown});
}

void EventDispatcher::touchMoved(int id, Vec2 designPoint) {
    queue_.push_back({QueuedEvent::Kind::Moved, id, designPoint, KeyCode::Unknown});
}

void EventDispatcher::touchEnded(int id, Vec2 designPoint) {
    queue_.push_back({QueuedEvent::Kind::Ended, id, designPoint, KeyCode::Unknown});
}

void EventDispatcher::touchCancelled(int id, Vec2 designPoint) {
    queue_.push_back({QueuedEvent::Kind::Cancelled, id, designPoint, KeyCode::Unknown});
}

void EventDispatcher::keyPressed(KeyCode key) {
    queue_.push_back({QueuedEvent::Kind::KeyPressed, 0, {}, key});
}

void EventDispatcher::keyReleased(KeyCode key) {
    queue_.push_back({QueuedEvent::Kind::KeyReleased, 0, {}, key});
}

void EventDispatcher::clearQueuedEvents() {
    queue_.clear();
    // Held keys are forgotten along with the queue, so none stays held because its release was
    // thrown away.
    heldKeys_.clear();
}

void EventDispatcher::dispatchQueuedEvents() {
    // Two buffers that trade places keep their room: a drag queues events on every step.
    dispatching_.swap(queue_);
    // Events queued by a callback go into the other buffer and wait for the next dispatch, so a
    // callback that queues input cannot keep this loop going.
    for (const QueuedEvent& event : dispatching_) {
        switch (event.kind) {
            case QueuedEvent::Kind::Began:
                dispatchBegan(event.id, event.point);
                break;
            case QueuedEvent::Kind::Moved:
            case QueuedEvent::Kind::Ended:
            case QueuedEvent::Kind::Cancelled:
                dispatchMovedOrEnded(event.kind, event.id, event.point);
                break;
            case QueuedEvent::Kind::KeyPressed:
            case QueuedEvent::Kind::KeyReleased:
                dispatchKey(event.key, event.kind == QueuedEvent::Kind::KeyPressed);
                break;
        }
    }
    dispatching_.clear();
}

// ---- Delivery

void EventDispatcher::dispatchBegan(int id, Vec2 point) {
    if (touches_.count(id) != 0) {
        // The host lost this finger's end: close it before the new touch starts.
        dispatchMovedOrEnded(QueuedEvent::Kind::Cancelled, id, touches_[id].location());
    }
    const Touch touch(id, point);
    std::vector<RefPtr<EventListener>> claimers;
    // The list is a retained snapshot: a listener added by a callback misses this touch, and one
    // removed meanwhile stays alive but is refused by canReceive.
    for (const RefPtr<EventListener>& listener : ordered(EventListener::Type::TouchOneByOne)) {
        auto& touchListener = static_cast<EventListenerTouchOneByOne&>(*listener);
        if (!canReceive(touchListener) || !touchListener.onTouchBegan) {
            continue;
        }
        // Holds the node until the callback returns, even if the callback takes it out of the
        // scene. It is null for a fixed-priority listener.
        const RefPtr<Node> keepNode(touchListener.node());
        const bool claimed = touchListener.onTouchBegan(touch);
        // A listener that removed itself in its callback claims nothing, and swallowing counts
        // only together with a claim. If A claims without swallowing and B claims and swallows,
        // the claimers are A then B, and a listener C behind them is not asked.
        if (claimed && touchListener.isRegistered()) {
            claimers.push_back(listener);
            if (touchListener.isSwallowTouches()) {
                break;
            }
        }
    }
    // An unclaimed touch is not recorded, so its moves and end are dropped. The record appears
    // only now, so claimTouch and cancelTouchBelow find nothing for this touch when called from
    // onTouchBegan.
    if (!claimers.empty()) {
        touches_[id] = touch;
        claims_[id] = std::move(claimers);
    }
}

void EventDispatcher::dispatchMovedOrEnded(QueuedEvent::Kind kind, int id, Vec2 point) {
    auto touchIt = touches_.find(id);
    if (touchIt == touches_.end()) {
        return;
    }
    touchIt->second.moveTo(point);
    const Touch touch = touchIt->second;
    // Callbacks may change the claims; the delivery walks its own copy, in a reused buffer.
    delivering_ = claims_[id];
    // The finger is freed before the callbacks run, so one that looks up this touch during its end
    // or cancel finds it gone.
    if (kind != QueuedEvent::Kind::Moved) {
        touches_.erase(id);
        claims_.erase(id);
    }
    for (const RefPtr<EventListener>& listener : delivering_) {
        auto& touchListener = static_cast<EventListenerTouchOneByOne&>(*listener);
        const bool receives = canReceive(touchListener);
        // A claimer whose node was hidden or paused since the touch began, but is still in the
        // scene, hears its end as a cancel: it must not be left waiting for an end that would
        // never come (a menu with an item held down).
        const Node* node = touchListener.node();
        const bool stillListening = touchListener.isRegistered() && touchListener.isEnabled() &&
                                    (node == nullptr || node->isRunning());
        if (!receives && !(kind != QueuedEvent::Kind::Moved && stillListening)) {
            continue;
        }
        // A claimer hidden during a drag gets no moves, and the finger's lift reaches it as
        // onTouchCancelled. If it is shown again before the lift, moves resume and it gets
        // onTouchEnded.
        const bool cancelled = kind == QueuedEvent::Kind::Cancelled || !receives;
        const auto& callback = kind == QueuedEvent::Kind::Moved ? touchListener.onTouchMoved
                               : cancelled                      ? touchListener.onTouchCancelled
                                                                : touchListener.onTouchEnded;
        if (!callback) {
            continue;
        }
        // A listener in front may have cancelled the touch for this one meanwhile.
        if (kind == QueuedEvent::Kind::Moved && !claims(listener.get(), id)) {
            continue;
        }
        const RefPtr<Node> keepNode(touchListener.node());
        callback(touch);
    }
    // Held no longer than the delivery.
    delivering_.clear();
}

void EventDispatcher::cancelTouchBelow(const EventListener* listener, int id) {
    const auto claimIt = claims_.find(id);
    const auto touchIt = touches_.find(id);
    if (claimIt == claims_.end() || touchIt == touches_.end()) {
        return;
    }
    std::vector<RefPtr<EventListener>>& claimers = claimIt->second;
    const auto self = std::find(claimers.begin(), claimers.end(), listener);
    if (self == claimers.end()) {
        return;
    }
    // Claimers are kept in the order they claimed. With A, B and C on a touch, a call from B
    // leaves A and B and cancels C. The claims are cut before the callbacks run, so C no longer
    // owns the touch when it hears of the cancel, and the copy keeps it alive until then.
    const std::vector<RefPtr<EventListener>> below(std::next(self), claimers.end());
    claimers.erase(std::next(self), claimers.end());
    const Touch touch = touchIt->second;
    for (const RefPtr<EventListener>& cancelled : below) {
        auto& touchListener = static_cast<EventListenerTouchOneByOne&>(*cancelled);
        if (!canReceive(touchListener) || !touchListener.onTouchCancelled) {
            continue;
        }
        const RefPtr<Node> keepNode(touchListener.node());
        touchListener.onTouchCancelled(touch);
    }
}

const Touch* EventDispatcher::claimTouch(EventListener* listener, int id) {
    const auto touchIt = touches_.find(id);
    // Joins a touch that others already claimed. Null means the listener is not registered, no
    // such touch is recorded, or it already has a claim.
    if (listener == nullptr || !listener->isRegistered() || touchIt == touches_.end() ||
        claims(listener, id)) {
        return nullptr;
    }
    // Added at the end, so any earlier claimer can cancel it through cancelTouchBelow. A claim
    // made while a move is being delivered takes effect from the next event, because that delivery
    // walks its own copy. The returned pointer refers to the stored touch and must not be kept
    // past its end.
    claims_[id].emplace_back(listener);
    return &touchIt->second;
}

bool EventDispatcher::claims(const EventListener* listener, int id) const {
    const auto it = claims_.find(id);
    return it != claims_.end() &&
           std::find(it->second.begin(), it->second.end(), listener) != it->second.end();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    // The held set is updated before any listener runs, so callbacks find it already reflecting
    // this event.
    if (pressed) {
        heldKeys_.insert(key);
    } else {
        heldKeys_.erase(key);
    }
    for (const RefPtr<EventListener>& listener : ordered(EventListener::Type::Keyboard)) {
        auto& keyListener = static_cast<EventListenerKeyboard&>(*listener);
        if (!canReceive(keyListener)) {
            continue;
        }
        const auto& callback = pressed ? keyListener.onKeyPressed : keyListener.onKeyReleased;
        if (callback) {
            const RefPtr<Node> keepNode(keyListener.node());
            callback(key);
        }
        // Unlike a touch, a key is swallowed without being accepted: a swallowing listener with
        // only onKeyPressed set stops releases as well.
        if (keyListener.isSwallowKeys()) {
            break;
        }
    }
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type) const {
    // Builds the order in three groups: negative fixed priorities ascending, node listeners from
    // front to back, then positive priorities ascending. Fixed -5 and -1, nodes ranked 3 and 7,
    // and fixed 2 come out as -5, -1, rank 7, rank 3, 2.
    std::vector<EventListener*> before;
    std::vector<EventListener*> bound;
    std::vector<EventListener*> after;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener->type_ != type) {
            continue;
        }
        if (listener->node_ != nullptr) {
            bound.push_back(listener.get());
        } else {
            (listener->fixedPriority_ < 0 ? before : after).push_back(listener.get());
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::vector<std::pair<std::size_t, EventListener*>> ranked;
    // Ranking walks the visible scene tree, so it is skipped when no listener of this type is
    // bound to a node.
    if (!bound.empty()) {
        std::unordered_map<const Node*, std::size_t> ranks;
        ranks.reserve(bound.size());
        for (const EventListener* listener : bound) {
            // Listeners on the same node share one entry, and so one rank; registration order then
            // decides between them.
            ranks.emplace(listener->node_, kUnranked);
        }
        std::size_t next = 0;
        if (sceneRoot_ != nullptr) {
            rankInDrawingOrder(*sceneRoot_, ranks, next);
        }
        ranked.reserve(bound.size());
        for (EventListener* listener : bound) {
            // Nodes outside the running scene or under a hidden one take nothing.
            const std::size_t rank = ranks[listener->node_];
            if (rank != kUnranked) {
                ranked.emplace_back(rank, listener);
            }
        }
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second->order_ < b.second->order_;
        });
    }

    std::vector<RefPtr<EventListener>> result;
    result.reserve(before.size() + ranked.size() + after.size());
    result.insert(result.end(), before.begin(), before.end());
    for (const auto& entry : ranked) {
        result.emplace_back(entry.second);
    }
    result.insert(result.end(), after.begin(), after.end());
    return result;
}

bool EventDispatcher::canReceive(const EventListener& listener) {
    if (!listener.isRegistered() || !listener.isEnabled()) {
        return false;
    }
    const Node* node = listener.node();
    // A fixed-priority listener has no node, so its own flags decide. Visibility is checked again
    // here because a callback may have hidden the node or an ancestor since the order was built.
    return node == nullptr || (node->isRunning() && !node->isPaused() && visibleUpTheTree(node));
}

}  // namespace engine
