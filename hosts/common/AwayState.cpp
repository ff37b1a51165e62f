#include "hosts/common/AwayState.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/storage/KeyValueStore.h"

namespace aerolance {

void AwayState::set(Reason reason, bool away, engine::Application& application) {
    const bool wasAway = reasons_ != 0;
    reasons_ = away ? (reasons_ | reason) : (reasons_ & ~static_cast<unsigned>(reason));
    if (!wasAway && reasons_ != 0) {
        leaving_();
        engine::AudioEngine::instance().holdOutput(true);
        application.applicationDidEnterBackground();
        // A phone may end a backgrounded app, and a browser a hidden tab, without another word.
        engine::KeyValueStore::instance().flush();
    } else if (wasAway && reasons_ == 0) {
        application.applicationWillEnterForeground();
        engine::AudioEngine::instance().holdOutput(false);
    }
}

}  // namespace aerolance
