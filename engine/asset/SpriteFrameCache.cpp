/*
 * Turns texture-atlas property lists into sprite frames that can be looked up by name. A load
 * resolves the list's path, reads it, settles its format, gets the image from TextureCache and
 * then makes frames entry by entry. frames_ holds the strong references; sheets_ notes, under each
 * sheet's full path, which frame objects it added, held weakly. Comparing the two shows whether a
 * sheet is still whole and lets a removal spare names that were replaced since. No lock guards
 * either map, so calls have to come from one thread.
 */
#include "engine/asset/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/asset/FileUtils.h"
#include "engine/asset/PropertyList.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

namespace {

// The first of `keys` that the dictionary has.
const PlistValue* member(const PlistValue& dictionary, std::initializer_list<const char*> keys) {
    // The order of `keys` is the order of preference: when an entry has both "frame" and
    // "textureRect", the value of "frame" is used.
    for (const char* key : keys) {
        if (const PlistValue* value = dictionary.find(key)) {
            return value;
        }
    }
    return nullptr;
}

// An entry's values as the sheet writes them, in texture pixels and not yet divided by the
// density. `rotated` stays false for format 0, whose reader does not set it.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Writes `out` on success alone. The type has to be Integer or Real, so a number written as a
// string makes the entry fail.
bool number(const PlistValue& dictionary, const char* key, float* out) {
    const PlistValue* value = dictionary.find(key);
    if (value == nullptr ||
        (value->type() != PlistValue::Type::Integer && value->type() != PlistValue::Type::Real)) {
        return false;
    }
    *out = value->asFloat();
    return true;
}

// Format 0 writes plain numbers.
bool readNumericFrame(const PlistValue& frame, FrameGeometry* out) {
    float x = 0, y = 0, w = 0, h = 0, offsetX = 0, offsetY = 0, originalW = 0, originalH = 0;
    // All eight keys are required, so an entry that was cut short is refused instead of being
    // filled up with zeros.
    if (!number(frame, "x", &x) || !number(frame, "y", &y) || !number(frame, "width", &w) ||
        !number(frame, "height", &h) || !number(frame, "offsetX", &offsetX) ||
        !number(frame, "offsetY", &offsetY) || !number(frame, "originalWidth", &originalW) ||
        !number(frame, "originalHeight", &originalH)) {
        return false;
    }
    out->rect = Rect(x, y, w, h);
    out->offset = {offsetX, offsetY};
    // A negative original size loses its sign here, so -64 is read as 64. The rect's width and
    // height are taken as they are, and fitsTexture refuses them when negative.
    out->originalSize = {std::abs(originalW), std::abs(originalH)};
    return true;
}

// Formats 1 to 3 write "{x,y}" and "{{x,y},{w,h}}" strings, under names that changed in 3.
bool readStringFrame(const PlistValue& frame, int format, FrameGeometry* out) {
    // Either name is accepted whatever the format says; `format` decides just whether the rotation
    // key must be there.
    const PlistValue* rect = member(frame, {"frame", "textureRect"});
    const PlistValue* offset = member(frame, {"offset", "spriteOffset"});
    const PlistValue* sourceSize = member(frame, {"sourceSize", "spriteSourceSize"});
    const PlistValue* rotated = member(frame, {"rotated", "textureRotated"});
    // In format 1 a missing rotation key means "not rotated". From format 2 on it is required, so
    // its absence marks the entry as incomplete.
    if (rect == nullptr || offset == nullptr || sourceSize == nullptr ||
        (format >= 2 && rotated == nullptr)) {
        return false;
    }
    const auto rectValue = parsePlistRect(rect->text());
    const auto offsetValue = parsePlistPair(offset->text());
    const auto sizeValue = parsePlistPair(sourceSize->text());
    // A string that does not parse refuses the entry before anything is written to `out`.
    if (!rectValue || !offsetValue || !sizeValue) {
        return false;
    }
    out->rect = Rect(rectValue->first.first, rectValue->first.second, rectValue->second.first,
                     rectValue->second.second);
    out->rotated = rotated != nullptr && rotated->asBool();
    out->offset = {offsetValue->first, offsetValue->second};
    out->originalSize = {sizeValue->first, sizeValue->second};
    return true;
}

// The rect keeps the unrotated size, so a rotated frame covers height by width in the texture. A
// rotated rect at (10,20) of 30 by 50 covers 50 by 30 and ends at (60,50), which fits a 64 by 64
// texture; unrotated it would end at y = 70 and be refused. Ending exactly on the texture's edge
// is allowed, an empty rect is not.
bool fitsTexture(const FrameGeometry& frame, const Texture& texture) {
    const float stored = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    const float storedHigh = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.size.width > 0 && frame.rect.size.height > 0 && frame.rect.origin.x >= 0 &&
           frame.rect.origin.y >= 0 &&
           frame.rect.origin.x + stored <= static_cast<float>(texture.pixelsWide()) &&
           frame.rect.origin.y + storedHigh <= static_cast<float>(texture.pixelsHigh());
}

// Both loading and prefetching find the image through this function, so they ask the texture cache
// for the same file. Without a usable name in the metadata, "ui/menu.plist" leads to
// "ui/menu.png".
std::string texturePathFor(const PlistValue& sheet, const std::string& plistPath) {
    if (const PlistValue* metadata = sheet.find("metadata")) {
        if (const PlistValue* name = member(*metadata, {"textureFileName", "realTextureFileName"});
            name != nullptr && !name->text().empty()) {
            return FileUtils::instance().fullPathFromRelativeFile(name->text(), plistPath);
        }
    }
    return std::filesystem::path(plistPath).replace_extension(".png").string();
}

// The metadata's format; for a list without it (or cut short before it, as the metadata comes
// last), what the frames' keys show, so that a frame cut short is still told from a whole one.
int formatOf(const PlistValue& sheet, const PlistValue& frames) {
    const PlistValue* metadata = sheet.find("metadata");
    if (const PlistValue* format = metadata != nullptr ? metadata->find("format") : nullptr) {
        return format->asInt();
    }
    // Entries are searched until one has a key that settles the format: "x" means 0, "textureRect"
    // means 3. "rotated" raises the guess to 2 without ending the search. If no entry has any of
    // these keys the answer stays 1, where readStringFrame accepts an entry without rotation.
    int format = 1;
    for (const auto& [name, frame] : frames.dictionary()) {
        if (frame.find("x") != nullptr) {
            return 0;
        }
        if (frame.find("textureRect") != nullptr) {
            return 3;
        }
        if (frame.find("rotated") != nullptr) {
            format = 2;
        }
    }
    return format;
}

}  // namespace

// Neither map changes until the list, its format and its texture have all been found good. After
// that each entry stands alone: a bad one is logged and skipped and turns the result false, while
// the others are still added.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string path = FileUtils::instance().fullPathForFilename(plist);
    if (path.empty()) {
        log(LogLevel::Error, "SpriteFrameCache", "missing sprite sheet %s", plist.c_str());
        return false;
    }
    // A sheet that lost a frame, or had one replaced under its name, falls through and is read
    // again. That makes new objects for all its names, also for those still present; whoever holds
    // an old frame keeps the old one.
    if (const auto loaded = sheets_.find(path);
        loaded != sheets_.end() && holdsAll(loaded->second)) {
        return true;
    }
    const PlistReadResult sheet = readPropertyListPartial(path);
    const PlistValue* frames = sheet.root.find("frames");
    if (frames == nullptr || frames->type() != PlistValue::Type::Dictionary) {
        log(LogLevel::Error, "SpriteFrameCache", "%s has no frames", path.c_str());
        return false;
    }
    const int format = formatOf(sheet.root, *frames);
    if (format < 0 || format > 3) {
        log(LogLevel::Error, "SpriteFrameCache", "%s: unknown sheet format %d", path.c_str(),
            format);
        return false;
    }
    // The texture has to come before the frames, as its pixel size is what fitsTexture checks
    // against and its density turns pixels into points.
    Texture* texture = TextureCache::instance().addImage(texturePathFor(sheet.root, path));
    if (texture == nullptr) {
        return false;  // The texture cache has said which image is missing.
    }

    // A list that could not be read to its end still gives the frames it has, but the call then
    // returns false.
    bool ok = sheet.complete;
    SheetFrames added;
    for (const auto& [name, entry] : frames->dictionary()) {
        FrameGeometry geometry;
        const bool read = entry.type() == PlistValue::Type::Dictionary &&
                          (format == 0 ? readNumericFrame(entry, &geometry)
                                       : readStringFrame(entry, format, &geometry));
        if (!read || !fitsTexture(geometry, *texture)) {
            log(LogLevel::Error, "SpriteFrameCache", "%s: frame %s is malformed", path.c_str(),
                name.c_str());
            ok = false;
            continue;
        }
        std::vector<std::string> names{name};
        if (const PlistValue* aliases = entry.find("aliases")) {
            for (const PlistValue& alias : aliases->array()) {
                names.push_back(alias.text());
            }
        }
        // A sheet gives its sizes in its texture's pixels; a frame keeps them in points.
        const float density = texture->density();
        // At density 2 an offset of (6,-4) pixels becomes (3,-2) points. The rect is passed on
        // undivided, since a frame keeps it in texture pixels.
        const Vec2 offset(geometry.offset.x / density, geometry.offset.y / density);
        const Size originalSize(geometry.originalSize.width / density,
                                geometry.originalSize.height / density);
        // One frame object per name, so that "unused" still means "only the cache holds it".
        for (const std::string& frameName : names) {
            SpriteFrame* frame =
                SpriteFrame::create(texture, geometry.rect, geometry.rotated, offset, originalSize);
            // A name that exists already is taken over. The earlier sheet's record then no longer
            // matches, so that sheet counts as incomplete and removing it leaves this frame alone.
            frames_[frameName] = frame;
            added.emplace_back(frameName, WeakPtr<SpriteFrame>(frame));
        }
    }
    // A sheet that gave no frames is not recorded: holdsAll is true for an empty list, so it would
    // pass for loaded and not be read again.
    if (!added.empty()) {
        sheets_[path] = std::move(added);
    }
    return ok;
}

void SpriteFrameCache::prefetchSheet(const std::string& plist) {
    const std::string path = FileUtils::instance().fullPathForFilename(plist);
    if (path.empty()) {
        return;  // addSpriteFramesWithFile will say it is missing.
    }
    TextureCache::instance().prefetchImage(
        texturePathFor(readPropertyListPartial(path).root, path));
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string path = FileUtils::instance().fullPathForFilename(plist);
    // When the file no longer resolves, the caller's string is tried as the key itself, which
    // matches if it is the full path the sheet was stored under.
    const auto sheet = sheets_.find(path.empty() ? plist : path);
    if (sheet == sheets_.end()) {
        return;
    }
    for (const auto& [name, frame] : sheet->second) {
        const auto it = frames_.find(name);
        // A later sheet may have replaced this name; its frame stays.
        if (it != frames_.end() && it->second.get() == frame.get()) {
            frames_.erase(it);
        }
    }
    sheets_.erase(sheet);
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    const std::string path = FileUtils::instance().fullPathForFilename(plist);
    const auto sheet = sheets_.find(path.empty() ? plist : path);
    return sheet != sheets_.end() && holdsAll(sheet->second);
}

// Compares objects, not just names: a frame of the same name from another sheet does not count.
// True for an empty list.
bool SpriteFrameCache::holdsAll(const SheetFrames& frames) const {
    return std::all_of(frames.begin(), frames.end(), [this](const auto& entry) {
        const auto it = frames_.find(entry.first);
        return it != frames_.end() && it->second.get() == entry.second.get();
    });
}

bool SpriteFrameCache::holdsAny(const SheetFrames& frames) const {
    return std::any_of(frames.begin(), frames.end(), [this](const auto& entry) {
        const auto it = frames_.find(entry.first);
        return it != frames_.end() && it->second.get() == entry.second.get();
    });
}

// The frame is not entered in sheets_, so no sheet's removal takes it away unless that sheet added
// the same object under this name.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame != nullptr) {
        frames_[name] = frame;
    }
}

// The pointer is borrowed from the cache; a caller that keeps it past a removal needs a reference
// of its own.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// The sheet's record stays and no longer matches, so the next load of that sheet reads it again.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the reference in frames_ itself. erase returns the next entry, which
        // keeps the iterator valid.
        it = it->second->referenceCount() == 1 ? frames_.erase(it) : std::next(it);
    }
    // A sheet none of whose frames is left in the cache may be loaded again.
    for (auto sheet = sheets_.begin(); sheet != sheets_.end();) {
        // A sheet with some frames left keeps its record, so removeSpriteFramesFromFile can still
        // find them.
        sheet = holdsAny(sheet->second) ? std::next(sheet) : sheets_.erase(sheet);
    }
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace engine
