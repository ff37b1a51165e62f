/*
 * Records where a screen is going and builds the transition scene. The code is stored before the
 * maker runs, and stays in GameDate::load even when nullptr is returned.
 */
#include "Classes/foundation/Route.h"

#include "Classes/foundation/GameDate.h"
#include "engine/base/Log.h"

namespace {

Route::TransitionMaker transitionMaker = nullptr;

}  // namespace

void Route::setTransition(TransitionMaker maker) {
    transitionMaker = maker;
}

engine::Scene* Route::transitionTo(int code) {
    GameDate::load = code;
    if (transitionMaker == nullptr) {
        engine::log(engine::LogLevel::Error, "route", "no transition scene to leave by (route %d)",
                    code);
        return nullptr;
    }
    return transitionMaker();
}
