#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Gets every key press and release, in listener order. A swallowing listener (a modal panel)
// keeps every key from the listeners after it.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

    void setSwallowKeys(bool swallow) { swallowKeys_ = swallow; }
    [[nodiscard]] bool isSwallowKeys() const { return swallowKeys_; }

protected:
    ~EventListenerKeyboard() override = default;

private:
    bool swallowKeys_ = false;
};

}  // namespace engine
