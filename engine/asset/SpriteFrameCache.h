#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/asset/SpriteFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Sprite frames by name, loaded from texture-atlas property lists (formats 0 to 3: frame or
// textureRect, offset or spriteOffset, rotated or textureRotated, sourceSize or
// spriteSourceSize, aliases; metadata.textureFileName relative to the list, else the list's
// name with ".png").
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds every frame of a sheet. Loading a sheet whose frames are all still here does
    // nothing; one that lost some (to removeUnusedSpriteFrames, say) is read again.
    // False with a log line when the list or its image is missing or malformed; the frames
    // that could be read are kept.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Removes the frames that this sheet added (a frame of the same name added later by
    // another sheet stays).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Reads the sheet's list for the name of its image and has the texture cache decode that
    // early (TextureCache::prefetchImage), for an addSpriteFramesWithFile to come; also for a
    // sheet loaded now, which may be freed first.
    static void prefetchSheet(const std::string& plist);
    // True while every frame the sheet added is still in the cache.
    [[nodiscard]] bool isSheetLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when unknown; silent (callers that show a sprite log the miss).
    [[nodiscard]] SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeAll();
    [[nodiscard]] std::size_t size() const { return frames_.size(); }

private:
    using SheetFrames = std::vector<std::pair<std::string, WeakPtr<SpriteFrame>>>;

    SpriteFrameCache() = default;
    [[nodiscard]] bool holdsAll(const SheetFrames& frames) const;
    [[nodiscard]] bool holdsAny(const SheetFrames& frames) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // Sheet full path -> the frames it added, by name. Weak, so that a frame replaced and freed
    // is never mistaken for a new one at the same address.
    std::unordered_map<std::string, SheetFrames> sheets_;
};

}  // namespace engine
