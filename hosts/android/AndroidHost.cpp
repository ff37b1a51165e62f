#include "hosts/android/AndroidHost.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "hosts/jni/HostEntryQueue.h"
#include "hosts/sdl/HostSettings.h"
#include "hosts/sdl/SdlHost.h"

namespace aerolance {

namespace {

constexpr const char* kTag = "Host";
// libcurl on the phone finds no certificate store, so the package carries one: the bundle of
// Debian's ca-certificates on the machine that built it (android/app/build.gradle).
constexpr const char* kCertificateBundle = "cacert.pem";

void drainEntries() {
    HostEntryQueue::instance().drain();
}

void trustPackagedCertificates() {
    std::optional<std::string> bundle = engine::FileUtils::instance().readFile(kCertificateBundle);
    if (!bundle || bundle->empty()) {
        engine::log(engine::LogLevel::Error, kTag, "no %s in the package: https will fail",
                    kCertificateBundle);
        return;
    }
    engine::HttpClient::setCertificateAuthorities(std::move(*bundle));
}

}  // namespace

int runAndroidHost(const std::vector<std::string>& arguments, const std::string& dataFolder,
                   engine::HostBridge& activity) {
    if (dataFolder.empty()) {
        engine::log(engine::LogLevel::Error, kTag, "no data folder: progress is not kept");
    }
    // No environment to read; without an asset folder, names are opened in the APK. The window
    // fills the screen: there is no place of it to keep.
    HostDefaults defaults;
    defaults.dataFolder = [dataFolder] { return dataFolder; };
    // The arguments come from the launch intent, which any app may fill: the game runs on its
    // defaults rather than not at all.
    HostSettingsResult parsed = parseHostSettings(arguments, defaults);
    if (!parsed.settings) {
        engine::log(engine::LogLevel::Error, kTag, "arguments ignored: %s", parsed.message.c_str());
        parsed = parseHostSettings({}, defaults);
    }
    HostPlatform platform;
    platform.methods = &activity;
    platform.fullscreen = true;
    platform.name = "phone";
    // Phones' GPUs draw the frame easily through SDL_Renderer, on drivers it is tried on.
    platform.directOpenGl = false;
    platform.startGame = drainEntries;  // The start entry waits in the queue.
    platform.report = [](const std::string& line) {
        engine::log(engine::LogLevel::Error, kTag, "%s", line.c_str());
    };
    trustPackagedCertificates();
    engine::Director& director = engine::Director::instance();
    const int entries = director.addMainLoopTask(drainEntries);
    SdlHost host(*parsed.settings, std::move(platform));
    const int code = host.run();
    director.removeMainLoopTask(entries);
    return code;
}

}  // namespace aerolance
