#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions one after the other. The overshoot of a step carries into the next action, and
// an instant action fires in the step in which the time reaches it. Null members are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    [[nodiscard]] Sequence* clone() const override;
    // The reversed members in reverse order; null if a member has no reverse.
    [[nodiscard]] Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    bool init(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> ends_;  // Seconds from the start at which each member ends.
    std::size_t current_ = 0;  // The member that runs (or actions_.size() when all ended).
    bool currentStarted_ = false;
};

// Runs actions together; it lasts as long as the longest. Null members are skipped.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    [[nodiscard]] Spawn* clone() const override;
    // The reversed members; null if a member has no reverse.
    [[nodiscard]] Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    bool init(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
