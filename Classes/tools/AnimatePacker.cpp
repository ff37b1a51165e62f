/*
 * Turns animation definition files into cached sheets and animations, and keeps the records needed
 * to take them out again. A file is parsed into an AnimateSaxDelegator, its sheets go to the
 * SpriteFrameCache, and its animations, built from those frames, go to the AnimationCache. The
 * maps keyed by file name drive freeAnimations, while definitions_ supplies the flips for
 * getSequence. An animation has to be loaded before getAnimate or getSequence can find it.
 */
#include "Classes/tools/AnimatePacker.h"

#include "Classes/tools/AnimateSaxDelegator.h"
#include "engine/action/ActionInstant.h"
#include "engine/asset/AnimationCache.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SaxParser.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace {

// The assertion line of createSequence, as the loader has always written it.
constexpr const char* kSourcePath = "Classes/tools/AnimatePacker";
constexpr int kAssertLine = 263;

// The file's sheets (as written, relative to it) and animations; what a file that breaks off
// gives before the fault.
void readDefinitions(const std::string& fullPath, AnimateSaxDelegator& delegator) {
    engine::SaxParser parser;
    // With no path or no parser the delegator stays empty, so a load then adds nothing and records
    // empty lists.
    if (fullPath.empty() || !parser.init("UTF-8")) {
        return;
    }
    parser.setDelegator(&delegator);
    parser.parse(fullPath);
}

}  // namespace

void AnimatePacker::loadAnimations(const char* file, bool restoreOriginalFrame) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(file);
    AnimateSaxDelegator delegator;
    readDefinitions(fullPath, delegator);

    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    // Sheets come first, because the animations below look their frames up by name in this cache.
    for (const std::string& sheet : delegator.sheets()) {
        frames.addSpriteFramesWithFile(files.fullPathFromRelativeFile(sheet, fullPath));
    }

    std::set<std::string> names;
    for (const GAnimate& definition : delegator.animates()) {
        std::vector<engine::SpriteFrame*> shown;
        for (const std::string& frameName : definition.spriteFrames) {
            // A frame name that is not found is left out: four names with one unknown make an
            // animation of three frames.
            if (engine::SpriteFrame* frame = frames.spriteFrameByName(frameName)) {
                shown.push_back(frame);
            }
        }
        engine::Animation* animation = engine::Animation::create(shown, definition.delay, 1);
        animation->setRestoreOriginalFrame(restoreOriginalFrame);
        engine::AnimationCache::instance().addAnimation(animation, definition.name);
        // If a file defines a name twice, the later definition replaces the earlier, and the set
        // holds the name once.
        definitions_[definition.name] = definition;
        names.insert(definition.name);
    }

    // The sheets are stored as written in the file; freeAnimations resolves them against the full
    // path again.
    sheetsByFile_[file] = delegator.sheets();
    namesByFile_[file] = std::move(names);
}

// Parses the file by itself and records nothing, so loadAnimations still does its whole work
// later.
void AnimatePacker::prefetchSheets(const char* file) const {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(file);
    AnimateSaxDelegator delegator;
    readDefinitions(fullPath, delegator);
    for (const std::string& sheet : delegator.sheets()) {
        engine::SpriteFrameCache::instance().prefetchSheet(
            files.fullPathFromRelativeFile(sheet, fullPath));
    }
}

// Needs the same file string that loadAnimations was given, as that is the key. The records are
// erased at the end, so a second call finds nothing to remove.
void AnimatePacker::freeAnimations(const char* file) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(file);

    if (auto sheets = sheetsByFile_.find(file); sheets != sheetsByFile_.end()) {
        for (const std::string& sheet : sheets->second) {
            engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(
                files.fullPathFromRelativeFile(sheet, fullPath));
        }
        sheetsByFile_.erase(sheets);
    }
    if (auto names = namesByFile_.find(file); names != namesByFile_.end()) {
        for (const std::string& name : names->second) {
            engine::AnimationCache::instance().removeAnimation(name);
            definitions_.erase(name);
        }
        namesByFile_.erase(names);
    }
}

engine::Animate* AnimatePacker::getAnimate(const char* name) {
    engine::Animation* animation = engine::AnimationCache::instance().animationByName(name);
    return animation != nullptr ? engine::Animate::create(animation) : nullptr;
}

engine::Sequence* AnimatePacker::getSequence(const char* name) {
    engine::Animate* animate = getAnimate(name);
    if (animate == nullptr) {
        // Returning here keeps definitions_[name] below from inserting an empty record for an
        // unknown name.
        return nullptr;
    }
    const GAnimate& definition = definitions_[name];
    // The closing null ends the list, so three actions reach the vector overload, with the flips
    // set before the first frame plays.
    return createSequence(engine::FlipX::create(definition.flipX),
                          engine::FlipY::create(definition.flipY), animate, nullptr);
}

engine::Sequence* AnimatePacker::createSequence(
    const std::vector<engine::FiniteTimeAction*>& actions) {
    // Too short a list is only logged and is still passed on: an action followed by null arrives
    // here as a list of one.
    if (actions.size() < 2) {
        engine::log(engine::LogLevel::Error, "AnimatePacker", "%s function:%s line:%d", kSourcePath,
                    "createSequence", kAssertLine);
    }
    return engine::Sequence::create(actions);
}
