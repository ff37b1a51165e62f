/*
 * Runs the game inside a browser page. The page's query string becomes the settings; `run` then
 * sets up the engine, the game and WebGL in one fixed order and hands control to the browser. From
 * then on the code runs from browser callbacks: animation frames, resizes, turns of the device,
 * and changes of visibility and focus. These get the host as a plain pointer, so it must stay
 * alive, at the same address, for as long as they can fire.
 */
#include "hosts/web/WebHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "Classes/app/GameEntries.h"
#include "engine/asset/AssetDensity.h"
#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EngineContext.h"
#include "engine/storage/KeyValueStore.h"
#include "hosts/web/WebRenderBackend.h"

namespace aerolance {

namespace {

constexpr const char* kTag = "Host";
// The input, the render backend and the sizing code all use this selector, so that they work on
// the same canvas.
constexpr const char* kCanvas = "#canvas";
// Where the page's files put the assets and the store its values.
constexpr const char* kAssetFolder = "/assets";
constexpr const char* kDataFolder = "/data";

engine::Director& director() {
    return engine::Director::instance();
}

// clang-format off
EM_JS(char*, pageOrigin, (), {
    return allocateUTF8(location.origin + "/");
});
// The page may leave out this callback and the one for failure; each is looked up before it is
// called.
EM_JS(void, showPage, (), {
    if (Module.onGameStarted) Module.onGameStarted();
});
EM_JS(void, showFailure, (), {
    if (Module.onGameFailed) Module.onGameFailed();
});
// The image set the page fetched before the game started, 0 if it says none.
EM_JS(int, pageAssetDensity, (), {
    return Module.assetDensity | 0;
});
// clang-format on

// Before the game loads an image: the set as dense as the canvas's pixels, which is the one the
// page fetched for the same letterbox, unless the window changed in between (a phone turned
// while loading): then the page's set, the only one there.
void chooseAssetDensity(float pixelsPerPoint) {
    // Also 0 when the page never set the value, since the "| 0" in the script turns undefined into
    // 0.
    const int fetched = pageAssetDensity();
    if (fetched == 0 || engine::wantedAssetDensity(pixelsPerPoint) == fetched) {
        engine::useAssetDensityFor(pixelsPerPoint);
        return;
    }
    engine::log(engine::LogLevel::Warning, kTag,
                "%.2f pixels per point, but the page fetched the %dx images: drawing with them",
                static_cast<double>(pixelsPerPoint), fetched);
    engine::useAssetDensity(fetched);
}

// Takes over a string that a script function allocated on the C heap: it is copied first and then
// freed, so the pointer must not be used afterwards. Null gives an empty string.
std::string takeString(char* text) {
    std::string taken = text != nullptr ? text : "";
    free(text);
    return taken;
}

// Gives -1 for anything else, so callers have to test the result before calculating with it.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A query string's part, its %XX and + decoded; a broken escape stays as it is.
std::string decodeQueryPart(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign. It goes straight into the result, so it
            // is not turned into a space the way a bare + is.
            decoded += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

// Turns the allowed settings into the desktop's "--name value" flags and has the common parser
// read them. Unknown names and refused values are logged and dropped, so one bad setting does not
// cost the others.
HostSettings webSettings(const std::string& query) {
    // What a page may set: the rest of the desktop's flags name files and windows.
    static const std::set<std::string> kAllowed = {"time-service", "seed"};
    HostDefaults defaults;
    // Every environment lookup finds nothing, which leaves the parser with the flags and the
    // defaults given here.
    defaults.environment = [](const char*) -> const char* { return nullptr; };
    defaults.assetFolder = kAssetFolder;
    defaults.dataFolder = [] { return std::string(kDataFolder); };
    defaults.configFolder = [] { return std::string(); };

    std::vector<std::string> arguments;
    std::size_t at = query.empty() || query[0] != '?' ? 0 : 1;
    while (at < query.size()) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        // For "?seed=7&x=1" the first part runs from 1 to 7 and the next starts at 8. After the
        // last part this lies beyond the end, which stops the loop.
        at = end + 1;
        const std::size_t equals = pair.find('=');
        // Decoding comes after the splitting, so an escaped & or = inside a value does not cut it
        // in two.
        const std::string name = decodeQueryPart(pair.substr(0, equals));
        const std::string value =
            equals == std::string::npos ? "" : decodeQueryPart(pair.substr(equals + 1));
        if (kAllowed.count(name) == 0) {
            engine::log(engine::LogLevel::Warning, kTag, "the page's setting %s is not one",
                        name.c_str());
            continue;
        }
        const std::vector<std::string> flag = {"--" + name, value};
        // Tried on its own first, so that a failure can be put down to this one setting.
        if (const HostSettingsResult alone = parseHostSettings(flag, defaults); !alone.settings) {
            engine::log(engine::LogLevel::Warning, kTag, "the page's setting %s: %s", name.c_str(),
                        alone.message.c_str());
            continue;
        }
        arguments.insert(arguments.end(), flag.begin(), flag.end());
    }
    // Reads the result without a check: this counts on flags that passed one by one also passing
    // together, and on the defaults passing when there are none.
    HostSettings settings = *parseHostSettings(arguments, defaults).settings;
    // Without a time service the page's own origin is used, with a slash at its end.
    if (settings.timeService.empty()) {
        settings.timeService = takeString(pageOrigin());
    }
    return settings;
}

WebHost::WebHost(HostSettings settings)
    : settings_(std::move(settings)),
      input_(kCanvas, [](const ScriptEvent& event) { deliverToEngine(event); }),
      away_([this] { input_.releaseAll(); }) {
}

WebHost::~WebHost() = default;

bool WebHost::run() {
    if (!start()) {
        showFailure();
        return false;
    }
    showPage();
    // Set just before the loop begins, so the time spent starting up is not counted in the first
    // frame's step.
    lastMillis_ = emscripten_get_now();
    // The browser calls a frame at each of its animation frames; this call does not return.
    emscripten_set_main_loop_arg(&WebHost::frame, this, 0, 1);
    // Not reached: the final 1 makes Emscripten leave the call above by a JavaScript exception, so
    // code after `run` in the caller does not run either.
    return true;
}

bool WebHost::start() {
    engine_ = std::make_unique<engine::EngineContext>();
    // The asset folder, the store and the host bridge are in place before startGame, so the game's
    // code can use them from its first call.
    engine::FileUtils::instance().addSearchPath(settings_.assetFolder);
    engine::KeyValueStore::instance().open(settings_.dataFolder);
    engine::setHostBridge(this);

    startGame();
    // Hands the game's application object to the engine context, which owns it from here on. The
    // pointer is then read back and checked, as the callbacks below use it.
    engine_->adoptApplication(
        std::unique_ptr<engine::Application>(engine::Application::instance()));
    application_ = engine_->application();
    if (application_ == nullptr) {
        engine::log(engine::LogLevel::Error, kTag, "the game did not start");
        return false;
    }
    // The canvas gets its real pixel size before the backend is made on it, because the image
    // density is chosen from that backend's viewport.
    fitCanvas();
    std::unique_ptr<WebRenderBackend> backend = WebRenderBackend::create(kCanvas);
    if (backend == nullptr) {
        engine::log(engine::LogLevel::Error, kTag, "this browser gives the page no WebGL");
        return false;
    }
    chooseAssetDensity(backend->viewport().scale);
    // A plain pointer is kept for the input, since ownership moves to the director on the next
    // line.
    backend_ = backend.get();
    director().setRenderBackend(std::move(backend));
    input_.listen(backend_);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                   [](int, const EmscriptenUiEvent*, void* self) {
                                       static_cast<WebHost*>(self)->fitCanvas();
                                       return 1;
                                   });
    emscripten_set_orientationchange_callback(
        this, true, [](int, const EmscriptenOrientationChangeEvent*, void* self) {
            static_cast<WebHost*>(self)->fitCanvas();
            return 1;
        });
    // Registered after `application_` was found not to be null, because the handler dereferences
    // it.
    emscripten_set_visibilitychange_callback(
        this, true, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) {
            auto& host = *static_cast<WebHost*>(self);
            host.away_.set(AwayState::kHidden, event->hidden != 0, *host.application_);
            return 1;
        });
    // Keys let go while another window has the keyboard are never heard.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                 [](int, const EmscriptenFocusEvent*, void* self) {
                                     static_cast<WebHost*>(self)->input_.releaseAll();
                                     return 0;
                                 });
    // Comes last: the launch may load images and draw, so the density and the render backend must
    // already be settled.
    if (!application_->applicationDidFinishLaunching()) {
        engine::log(engine::LogLevel::Error, kTag, "the game did not start");
        return false;
    }
    return true;
}

void WebHost::frame(void* self) {
    static_cast<WebHost*>(self)->frame();
}

void WebHost::frame() {
    const double now = emscripten_get_now();
    // The clock counts milliseconds and the engine takes seconds, so a gap of 16 becomes 0.016.
    // The gap is passed on whole: after a pause in the browser's animation frames it is one long
    // step.
    director().mainLoop((now - lastMillis_) / 1000.0);
    lastMillis_ = now;
}

void WebHost::fitCanvas() {
    double cssWide = 0.0, cssHigh = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWide, &cssHigh);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas 411.4 CSS pixels wide at a ratio of 2.625 comes to 1079.925 and is rounded to 1080
    // real pixels.
    const int wide = static_cast<int>(std::lround(cssWide * ratio));
    const int high = static_cast<int>(std::lround(cssHigh * ratio));
    int oldWide = 0, oldHigh = 0;
    emscripten_get_canvas_element_size(kCanvas, &oldWide, &oldHigh);
    // Setting a canvas's size clears it even when the size is the same, so that is done only for a
    // real change. A canvas with no layout size keeps its old pixels instead of shrinking to
    // nothing.
    if (wide > 0 && high > 0 && (wide != oldWide || high != oldHigh)) {
        emscripten_set_canvas_element_size(kCanvas, wide, high);
    }
}

// "()V" is the JNI signature of a method with no arguments and no result; other signatures are
// refused. The two known names are answered with true, and nothing else is done for them here.
bool WebHost::callStaticVoidMethod(const std::string& method, const std::string& signature) {
    if (signature != "()V") {
        return false;
    }
    return method == "exitGame" || method == "shake";
}

std::string WebHost::setting(const std::string& name) const {
    return settings_.gameSetting(name);
}

}  // namespace aerolance
