/*
 * Boots the engine for a test and drives it by hand through the shared Director. The constructor
 * takes over the log sink, the search paths and the design resolution before it builds the engine
 * context; the destructor shuts the engine down first and then sets all three again. Input methods
 * hand an event to the dispatcher and run a step to deliver it, the finders walk the running
 * scene's tree, and the frame methods draw on request.
 */
#include "tests/support/Headless.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/asset/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FixedStep.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessBackend.h"

namespace harness {

using engine::Director;
using engine::Node;
using engine::Scene;
using engine::Vec2;

namespace {
// Tests a node before its children, so a parent comes ahead of its descendants in the results.
void collect(Node& node, const Headless::Predicate& predicate, std::vector<Node*>& found,
             bool firstOnly) {
    if (predicate(node)) {
        found.push_back(&node);
        if (firstOnly) {
            return;
        }
    }
    for (Node* child : node.children()) {
        collect(*child, predicate, found, firstOnly);
        // A match deeper down ends the loop at each level on the way back up. This reads any entry
        // as a match, so the caller must pass an empty vector.
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}
}  // namespace

namespace {
// The condition is asked before each turn and once more after the last, so a result that arrives
// during the final sleep still counts, and zero turns still ask once.
bool waitWith(const std::function<bool()>& done, int turns, bool step) {
    for (int i = 0; i < turns; ++i) {
        if (done()) {
            return true;
        }
        if (step) {
            Director::instance().step();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}
}  // namespace

bool stepUntil(const std::function<bool()>& done, int maxSteps) {
    return waitWith(done, maxSteps, true);
}

bool waitUntil(const std::function<bool()>& done, int maxWaits) {
    return waitWith(done, maxWaits, false);
}

Headless::Headless() : Headless(Options{}) {
}

Headless::Headless(const Options& options) {
    // The sink goes in before anything else so that lines logged during boot are kept too. It
    // captures this object's address, so it must be replaced before the object dies.
    previousSink_ = engine::setLogSink(
        [this](engine::LogLevel level, const std::string& tag, const std::string& line) {
            logLines_.push_back({level, tag, line});
        });
    engine::FileUtils& files = engine::FileUtils::instance();
    // Saved before the asset folder is added, so that restoring the list drops that folder again.
    previousSearchPaths_ = files.searchPaths();
    if (const char* assets = std::getenv("AEROLANCE_ASSETS")) {
        files.addSearchPath(assets);
    }

    Director::instance().setDesignResolution(options.designSize.width, options.designSize.height);
    // Stays null when no renderer is wanted or none can be made; the engine context is built
    // either way.
    std::unique_ptr<engine::RenderBackend> backend;
    if (options.withRenderer) {
        backend = enginetest::makeHeadlessBackend(options.outputWidth, options.outputHeight);
        if (backend) {
            backend->outputResized(options.outputWidth, options.outputHeight);
        }
    }
    engine_ = std::make_unique<engine::EngineContext>(std::move(backend));
}

Headless::~Headless() {
    // The engine goes down while the sink is still in place, so lines logged by the teardown reach
    // logLines_, which must still exist then.
    shutdown();
    // These are the defaults of Options, not a saved value: a resolution set before this object
    // was made does not come back.
    Director::instance().setDesignResolution(480.0f, 800.0f);
    engine::FileUtils::instance().setSearchPaths(previousSearchPaths_);
    engine::setLogSink(previousSink_);
}

void Headless::shutdown() {
    engine_->shutdown();
}

// ---- Running

Scene* Headless::run(Scene* scene) {
    // Not a purge: that would also drop the timers, actions and listeners the new scene set up
    // while it was built. The old scene's clean-up stops its own.
    Director& director = Director::instance();
    // Input queued for the old scene would otherwise be delivered in the new one's first step.
    director.eventDispatcher().clearQueuedEvents();
    director.runSceneNow(scene);
    return director.runningScene();
}

Scene* Headless::runInScene(Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    return run(scene);
}

bool Headless::launch(engine::Application& application) {
    return application.applicationDidFinishLaunching();
}

void Headless::step(int steps) {
    for (int i = 0; i < steps; ++i) {
        Director::instance().step();
    }
}

void Headless::advance(float seconds) {
    // Rounding keeps a quotient that falls just short of a whole number from losing a step. Half a
    // second gives 30 steps, 0.01 s (0.6 of a step) gives one, and 0.005 s (0.3) gives none.
    step(static_cast<int>(std::lround(seconds / engine::kStepSeconds)));
}

Scene* Headless::scene() const {
    return Director::instance().runningScene();
}

// ---- Input

void Headless::touchDown(Vec2 point, int id) {
    Director::instance().eventDispatcher().touchBegan(id, point);
    step();
}

void Headless::touchMove(Vec2 point, int id) {
    Director::instance().eventDispatcher().touchMoved(id, point);
    step();
}

void Headless::touchUp(Vec2 point, int id) {
    Director::instance().eventDispatcher().touchEnded(id, point);
    step();
}

void Headless::touchCancel(Vec2 point, int id) {
    Director::instance().eventDispatcher().touchCancelled(id, point);
    step();
}

void Headless::tap(Vec2 point, int id) {
    touchDown(point, id);
    touchUp(point, id);
}

// Three points take four steps: down, two moves, and up at the place of the last move. A single
// point acts as a tap, and an empty path does nothing, not even a step.
void Headless::drag(const std::vector<Vec2>& path, int id) {
    if (path.empty()) {
        return;
    }
    touchDown(path.front(), id);
    for (std::size_t i = 1; i < path.size(); ++i) {
        touchMove(path[i], id);
    }
    touchUp(path.back(), id);
}

void Headless::pressKey(engine::KeyCode key) {
    Director::instance().eventDispatcher().keyPressed(key);
    step();
}

void Headless::releaseKey(engine::KeyCode key) {
    Director::instance().eventDispatcher().keyReleased(key);
    step();
}

// ---- Finding

Node* Headless::find(const Predicate& predicate) const {
    std::vector<Node*> found;
    if (Scene* running = scene()) {
        collect(*running, predicate, found, true);
    }
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> Headless::findAll(const Predicate& predicate) const {
    std::vector<Node*> found;
    if (Scene* running = scene()) {
        collect(*running, predicate, found, false);
    }
    return found;
}

Node* Headless::findByTag(int tag) const {
    return find([tag](const Node& node) { return node.tag() == tag; });
}

Node* Headless::findByName(const std::string& name) const {
    return find([&name](const Node& node) { return node.name() == name; });
}

// ---- Frames

const engine::FrameStats& Headless::drawFrame() {
    Director::instance().drawFrame();
    return Director::instance().frameStats();
}

bool Headless::captureFrame(const std::string& pngPath) {
    engine::RenderBackend* backend = renderBackend();
    if (backend == nullptr) {
        engine::log(engine::LogLevel::Error, "Headless", "no renderer to capture %s",
                    pngPath.c_str());
        return false;
    }
    // Draws first so that the picture shows the scene as it is now, not as it was when last drawn.
    Director::instance().drawFrame();
    return backend->captureFrame(pngPath);
}

engine::RenderBackend* Headless::renderBackend() const {
    return Director::instance().renderBackend();
}

std::size_t Headless::countLogLines(const std::string& text) const {
    std::size_t count = 0;
    for (const LogLine& line : logLines_) {
        // A line with the text in both its tag and its body counts once; an empty text matches
        // every line.
        if (line.tag.find(text) != std::string::npos || line.text.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace harness
