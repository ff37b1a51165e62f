/*
 * Filters raw touches and controls down to the events the game should see and hands each to sink_.
 * One active finger gates the touches. For keys, held_ maps each held control to the key it was
 * pressed as, and holds() tells whether a press is the first for that key or a release the last.
 * releaseDevice and releaseAll go through release, so they keep the same rule.
 */
#include "hosts/common/HostInput.h"

#include <algorithm>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace aerolance {

using engine::KeyCode;

void HostInput::touch(long long finger, ScriptEvent::Kind kind, engine::Vec2 designPoint) {
    if (kind == ScriptEvent::Kind::Down && activeFinger_ == kNone) {
        activeFinger_ = finger;
    } else if (finger != activeFinger_ || kind == ScriptEvent::Kind::Down) {
        // Also drops a second Down from the active finger, and a Move or Up that no Down began.
        return;
    }
    if (kind == ScriptEvent::Kind::Up) {
        activeFinger_ = kNone;
    }
    lastTouch_ = designPoint;
    sink_({0, kind, designPoint, KeyCode::Unknown});
}

void HostInput::press(Control control, KeyCode key) {
    if (key == KeyCode::Unknown || held_.count(control) != 0) {
        return;
    }
    // Asked before the control is stored, or the key would always seem down. With two controls on
    // one key, the first press sends KeyPress and only the second release sends KeyRelease.
    const bool wasDown = holds(key);
    held_[control] = key;
    if (!wasDown) {
        sink_({0, ScriptEvent::Kind::KeyPress, {}, key});
    }
}

void HostInput::release(Control control, KeyCode key) {
    const auto held = held_.find(control);
    if (held != held_.end()) {
        // The key stored at the press wins over the argument, so a binding changed meanwhile
        // cannot leave the old key down.
        key = held->second;
        held_.erase(held);
    } else if (control.first != kKeyboard) {
        return;
    }
    if (key != KeyCode::Unknown && !holds(key)) {
        sink_({0, ScriptEvent::Kind::KeyRelease, {}, key});
    }
}

void HostInput::releaseDevice(int device) {
    // Collected first because release erases from held_, which would invalidate the iterator of a
    // loop over it.
    std::vector<std::pair<Control, KeyCode>> held;
    for (const auto& entry : held_) {
        if (entry.first.first == device) {
            held.push_back(entry);
        }
    }
    for (const auto& [control, key] : held) {
        release(control, key);
    }
}

void HostInput::releaseAll() {
    std::vector<std::pair<Control, KeyCode>> held(held_.begin(), held_.end());
    for (const auto& [control, key] : held) {
        release(control, key);
    }
    if (activeFinger_ != kNone) {
        activeFinger_ = kNone;
        // No position comes with a forced lift, so it lands at the last point sent.
        sink_({0, ScriptEvent::Kind::Up, lastTouch_, KeyCode::Unknown});
    }
}

bool HostInput::holds(KeyCode key) const {
    return std::any_of(held_.begin(), held_.end(),
                       [key](const auto& entry) { return entry.second == key; });
}

void deliverToEngine(const ScriptEvent& event) {
    engine::EventDispatcher& input = engine::Director::instance().eventDispatcher();
    switch (event.kind) {
        case ScriptEvent::Kind::Down:
            input.touchBegan(0, event.point);
            break;
        case ScriptEvent::Kind::Move:
            input.touchMoved(0, event.point);
            break;
        case ScriptEvent::Kind::Up:
            input.touchEnded(0, event.point);
            break;
        case ScriptEvent::Kind::KeyPress:
            input.keyPressed(event.key);
            break;
        case ScriptEvent::Kind::KeyRelease:
            input.keyReleased(event.key);
            break;
    }
}

}  // namespace aerolance
