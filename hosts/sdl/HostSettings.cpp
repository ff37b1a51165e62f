/*
 * Turns the command line, the environment and the defaults into one HostSettings, or into a
 * message and no settings. parseHostSettings runs a Parser once: its loop splits each argument
 * into a flag and an optional inline value, small readers take and check the values, and the first
 * error ends the loop. The folders and the time service are settled after the loop, because they
 * may come from elsewhere than a flag. The methods of HostSettings answer questions about the
 * finished result.
 */
#include "hosts/sdl/HostSettings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace aerolance {

bool HostSettings::capturesFrame(long frame) const {
    // The remainder is taken only for a positive period, so 0 never divides. The binary search
    // needs captureAt ascending, which Parser::run() sees to. With captureEvery 100 and captureAt
    // {5, 250}, the frames saved up to 250 are 5, 100, 200 and 250.
    return (captureEvery > 0 && frame % captureEvery == 0) ||
           std::binary_search(captureAt.begin(), captureAt.end(), frame);
}

std::string HostSettings::gameSetting(const std::string& name) const {
    if (name == "time-service") {
        return timeService;
    }
    // Tests whether a seed was given, not its value: a seed of 0 is passed on as "0".
    if (name == "seed" && seed) {
        return std::to_string(*seed);
    }
    return {};
}

// Kept by hand beside the chain of flags in Parser::run(): a flag added there needs its lines
// here.
const char* hostUsage() {
    return "usage: aerolance [flags]\n"
           "  --assets DIR          asset folder (env AEROLANCE_ASSETS; default: the build's)\n"
           "  --data DIR            data folder for the saved progress (env AEROLANCE_DATA;\n"
           "                        default: the user's data folder)\n"
           "  --config DIR          where the window's size and place are kept (env\n"
           "                        AEROLANCE_CONFIG; default: the user's config folder)\n"
           "  --time-service URL    base address of the time service, http:// or https://\n"
           "                        (env AEROLANCE_TIME_SERVICE)\n"
           "  --headless            no window and no sound device; needs --frames\n"
           "  --frames N            run N frames of 1/60 s, then quit\n"
           "  --touches FILE        replay touches and keys: lines of\n"
           "                        \"<frame> down|move|up <x> <y>\" in design points,\n"
           "                        \"<frame> press|release <key>\", \"<frame> key back\",\n"
           "                        \"seed <N>\"; # comments\n"
           "  --record FILE         write the touches and keys of this run to FILE, for\n"
           "                        --touches (with the run's seed)\n"
           "  --frame-times FILE    write when each window frame woke and was shown, its\n"
           "                        steps and what it loaded, for the pacing benchmark\n"
           "  --capture-dir DIR     where captured frames go (default: .)\n"
           "  --capture-every N     save every Nth frame as PNG\n"
           "  --capture-at N,M,...  save these frames as PNG\n"
           "  --seed N              seed of the game's random numbers (0 to 4294967295)\n"
           "  --scale F             window (or headless image) size against 480 x 800\n"
           "  --density N           draw with the 1x, 2x or 3x images (default: as dense as\n"
           "                        the window's or headless image's pixels per point)\n"
           "  --sample              run the engine's sample scene instead of the game\n"
           "  --version             the version\n"
           "  --help                this text\n";
}

// The newline is part of the text: --version prints it as it is, and in a record it closes the
// comment line that names the version.
std::string hostVersion() {
    return std::string("aerolance ") + AEROLANCE_VERSION + "\n";
}

namespace {

// A whole decimal number in [low, high], or nothing.
std::optional<long long> wholeNumber(const std::string& text, long long low, long long high) {
    // Digits only, so a sign, a space or a decimal point is refused. At most 18 digits, leading
    // zeros included, keep strtoll from overflowing: eighteen nines are still below the long long
    // limit of about 9.2e18.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 18) {
        return std::nullopt;
    }
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// http:// or https://, in any case: a URL's scheme is case-insensitive.
bool hasWebScheme(const std::string& url) {
    // Only the URL's letters are lowered, so the scheme passed in must be lower case already. The
    // length is tested first because std::equal reads as many characters of the URL as the scheme
    // has.
    const auto startsWith = [&url](const std::string& scheme) {
        return url.size() >= scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   // The cast is needed: tolower is undefined for a negative char, which a byte
                   // above 127 can be.
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

// Good for one run(): the settings and the error gather in members that are not cleared. It keeps
// references to the arguments and the defaults, so both must outlive it.
class Parser {
public:
    Parser(const std::vector<std::string>& arguments, const HostDefaults& defaults)
        : arguments_(arguments), defaults_(defaults) {}

    HostSettingsResult run() {
        HostSettingsResult result;
        std::optional<std::string> assets;
        std::optional<std::string> data;
        std::optional<std::string> config;
        std::optional<std::string> timeService;
        // The index is a member because value() moves it on when it takes the next argument as a
        // flag's value; the increment here then steps past that value.
        for (index_ = 0; index_ < arguments_.size() && error_.empty(); ++index_) {
            std::string flag = arguments_[index_];
            // Cleared for each argument, or the value of "--frames=60" would also serve the flag
            // after it.
            inlineValue_.reset();
            // "--frames=60" becomes the flag "--frames" and the value "60". Only the first equals
            // sign splits, so "--data=a=b" keeps "a=b" as its folder. An argument that does not
            // begin with two dashes stays whole.
            if (const std::size_t equals = flag.find('=');
                flag.rfind("--", 0) == 0 && equals != std::string::npos) {
                inlineValue_ = flag.substr(equals + 1);
                flag.resize(equals);
            }
            // Help and version return at once, so the arguments after them are not looked at. A
            // wrong flag before them still wins, as its error has ended the loop.
            if (flag == "--help" || flag == "-h") {
                result.help = true;
                result.message = hostUsage();
                return result;
            } else if (flag == "--version") {
                result.help = true;
                result.message = hostVersion();
                return result;
            } else if (flag == "--headless") {
                settings_.headless = true;
                if (inlineValue_) {
                    fail("--headless takes no value");
                }
            } else if (flag == "--sample") {
                settings_.sample = true;
                if (inlineValue_) {
                    fail("--sample takes no value");
                }
            } else if (flag == "--assets") {
                assets = nonEmpty(flag);
            } else if (flag == "--data") {
                data = nonEmpty(flag);
            } else if (flag == "--config") {
                config = nonEmpty(flag);
            } else if (flag == "--record") {
                settings_.recordFile = nonEmpty(flag);
            } else if (flag == "--frame-times") {
                settings_.frameTimesFile = nonEmpty(flag);
            } else if (flag == "--time-service") {
                // Unlike the folders this may be empty: "--time-service=" counts as given, so it
                // switches off an address set in the environment.
                timeService = value(flag);
            } else if (flag == "--touches") {
                settings_.touchScript = nonEmpty(flag);
            } else if (flag == "--capture-dir") {
                settings_.captureFolder = nonEmpty(flag);
            } else if (flag == "--frames") {
                settings_.frames = number(flag, 1, std::numeric_limits<long>::max());
            } else if (flag == "--capture-every") {
                settings_.captureEvery = number(flag, 1, std::numeric_limits<long>::max());
            } else if (flag == "--capture-at") {
                captureList(flag);
            } else if (flag == "--seed") {
                settings_.seed = static_cast<std::uint32_t>(
                    number(flag, 0, std::numeric_limits<std::uint32_t>::max()));
            } else if (flag == "--scale") {
                scale(flag);
            } else if (flag == "--density") {
                settings_.density = static_cast<int>(number(flag, 1, 3));
            } else {
                fail("unknown argument \"" + flag + "\"");
            }
        }
        // Tested after the loop because --frames may stand before or after --headless.
        if (error_.empty() && settings_.headless && !settings_.frames) {
            fail("--headless needs --frames N");
        }
        if (!error_.empty()) {
            result.message = error_ + "\n(aerolance --help lists the flags)";
            return result;
        }

        settings_.assetFolder =
            pick(assets, "AEROLANCE_ASSETS", [&] { return defaults_.assetFolder; });
        // Calling an empty std::function throws, so a folder function that was not supplied gives
        // an empty name.
        settings_.dataFolder = pick(data, "AEROLANCE_DATA", [&] {
            return defaults_.dataFolder ? defaults_.dataFolder() : std::string();
        });
        settings_.configFolder = pick(config, "AEROLANCE_CONFIG", [&] {
            return defaults_.configFolder ? defaults_.configFolder() : std::string();
        });
        settings_.timeService =
            pick(timeService, "AEROLANCE_TIME_SERVICE", [] { return std::string(); });
        // Checked after pick(), so an address from the environment is held to the same rule as one
        // from the flag. Empty means no service and passes.
        if (!settings_.timeService.empty() && !hasWebScheme(settings_.timeService)) {
            result.message = "the time service must be an http:// or https:// address, not \"" +
                             settings_.timeService + "\"";
            return result;
        }
        // capturesFrame() depends on this order. The flag takes frames in any order and may be
        // repeated: "--capture-at 9,3 --capture-at 5" ends as 3, 5, 9.
        std::sort(settings_.captureAt.begin(), settings_.captureAt.end());
        result.settings = settings_;
        return result;
    }

private:
    // Keeps the first message, so that a follow-up failure does not hide its cause.
    void fail(const std::string& message) {
        if (error_.empty()) {
            error_ = message;
        }
    }

    // The inline part comes first; otherwise the next argument is taken whatever it looks like, so
    // "--data --sample" names a folder "--sample". At the end of the list it sets the error and
    // returns an empty string, which is why callers look at error_ before they judge the text.
    std::string value(const std::string& flag) {
        if (inlineValue_) {
            return *inlineValue_;
        }
        if (index_ + 1 >= arguments_.size()) {
            fail(flag + " needs a value");
            return {};
        }
        return arguments_[++index_];
    }

    std::string nonEmpty(const std::string& flag) {
        std::string path = value(flag);
        if (error_.empty() && path.empty()) {
            fail(flag + " needs a non-empty value");
        }
        return path;
    }

    // Bad input gives `low` merely to return something: the error set with it keeps run() from
    // handing out the settings.
    long number(const std::string& flag, long long low, long long high) {
        const std::string text = value(flag);
        const std::optional<long long> parsed = wholeNumber(text, low, high);
        if (error_.empty() && !parsed) {
            fail(flag + " takes a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", not \"" + text + "\"");
        }
        return static_cast<long>(parsed.value_or(low));
    }

    void captureList(const std::string& flag) {
        const std::string text = value(flag);
        std::size_t start = 0;
        // Does not start when value() found no text, as the error is then set.
        while (error_.empty()) {
            const std::size_t comma = text.find(',', start);
            // After the last comma `comma` is npos, and substr cuts the overlong count at the end
            // of the text. In "3,10" the items are "3" from position 0 and "10" from position 2.
            // An empty item, as in "3,,5" or after a trailing comma, is refused like any other
            // non-number.
            const std::string item = text.substr(start, comma - start);
            const auto frame = wholeNumber(item, 1, std::numeric_limits<long>::max());
            if (!frame) {
                std::string message = flag;
                message += " takes frame numbers from 1 separated by commas, not \"";
                message += text;
                message += '"';
                fail(message);
                return;
            }
            settings_.captureAt.push_back(static_cast<long>(*frame));
            if (comma == std::string::npos) {
                return;
            }
            start = comma + 1;
        }
    }

    void scale(const std::string& flag) {
        const std::string text = value(flag);
        char* end = nullptr;
        // strtof sets errno on a range error but does not clear it on success, so an old value
        // would look like a failure.
        errno = 0;
        const float parsed = std::strtof(text.c_str(), &end);
        // An empty text needs its own test, since its end pointer already stands on the final
        // zero. "1.5x" stops at the x. "nan" is read as a number and would slip through both range
        // comparisons, which are false for it, so isfinite has to catch it.
        if (error_.empty() && (text.empty() || *end != '\0' || errno != 0 ||
                               !std::isfinite(parsed) || parsed < 0.1f || parsed > 8.0f)) {
            fail(flag + " takes a number from 0.1 to 8, not \"" + text + "\"");
            return;
        }
        settings_.scale = parsed;
    }

    template <class Fallback>
    std::string pick(const std::optional<std::string>& flag, const char* variable,
                     Fallback fallback) const {
        // A flag counts once it was given, even when empty; a variable counts only when it holds
        // something.
        if (flag) {
            return *flag;
        }
        if (defaults_.environment) {
            if (const char* set = defaults_.environment(variable); set != nullptr && *set != '\0') {
                return set;
            }
        }
        return fallback();
    }

    const std::vector<std::string>& arguments_;
    const HostDefaults& defaults_;
    std::size_t index_ = 0;
    std::optional<std::string> inlineValue_;
    std::string error_;
    HostSettings settings_;
};

}  // namespace

HostSettingsResult parseHostSettings(const std::vector<std::string>& arguments,
                                     const HostDefaults& defaults) {
    return Parser(arguments, defaults).run();
}

}  // namespace aerolance
