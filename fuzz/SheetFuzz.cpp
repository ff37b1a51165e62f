// The property-list reader and the sprite sheet reader: the input parsed as a property list,
// every string read as an atlas pair and rectangle, then loaded as a sheet over a texture.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/asset/PropertyList.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "fuzz/FuzzSupport.h"

namespace {

void readAtlasForms(const engine::PlistValue& value) {
    (void)value.asFloat();
    (void)value.asInt();
    (void)value.asBool();
    if (value.type() == engine::PlistValue::Type::String) {
        (void)engine::parsePlistPair(value.text());
        (void)engine::parsePlistRect(value.text());
    }
    for (const engine::PlistValue& element : value.array()) {
        readAtlasForms(element);
    }
    for (const auto& [key, member] : value.dictionary()) {
        readAtlasForms(member);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::AssetScratch scratch;
    fuzzing::silenceLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::PlistReadResult partial = engine::parsePropertyListPartial(text);
    readAtlasForms(partial.root);
    if (const auto whole = engine::parsePropertyList(text); whole && !partial.complete) {
        __builtin_trap();  // The strict reader took what the lenient one calls incomplete.
    }

    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const std::string sheet = scratch.write("sheet.plist", data, size);
    frames.addSpriteFramesWithFile(sheet);
    frames.removeSpriteFramesFromFile(sheet);
    if (frames.isSheetLoaded(sheet)) {
        __builtin_trap();
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
