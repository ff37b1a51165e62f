// The animation definition loader: the input loaded as an animation file whose sheets are
// read over a texture, every animation it names handed out, and the file freed again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "engine/asset/AnimationCache.h"
#include "engine/base/AutoreleasePool.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A sheet of two frames that inputs may name, beside "sheet.png".
const char* const kSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key>"
    "<dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string>"
    "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
    "<key>sourceSize</key><string>{32,32}</string></dict>"
    "<key>b.png</key><dict><key>frame</key><string>{{32,0},{32,32}}</string>"
    "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
    "<key>sourceSize</key><string>{32,32}</string></dict></dict>"
    "<key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::AssetScratch scratch = [] {
        fuzzing::AssetScratch made;
        made.write("sheet.plist", kSheet);
        return made;
    }();
    fuzzing::silenceLog();
    const std::string file = scratch.write("animations.xml", data, size);
    AnimatePacker* packer = Singleton<AnimatePacker>::getInstance();
    packer->loadAnimations(file.c_str(), size % 2 == 0);

    std::vector<std::string> names;
    for (const auto& [name, definition] : packer->definitions()) {
        names.push_back(name);
    }
    for (const std::string& name : names) {
        if (packer->getAnimate(name.c_str()) == nullptr ||
            packer->getSequence(name.c_str()) == nullptr) {
            __builtin_trap();  // A loaded animation must be handed out.
        }
    }
    packer->freeAnimations(file.c_str());
    if (!packer->definitions().empty() || !packer->sheetsByFile().empty()) {
        __builtin_trap();  // Freeing undoes the load exactly.
    }
    for (const std::string& name : names) {
        if (engine::AnimationCache::instance().animationByName(name) != nullptr) {
            __builtin_trap();
        }
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
