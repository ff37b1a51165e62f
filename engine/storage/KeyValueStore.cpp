/*
 * Serves reads from values_, a merged view of the file and the session, while pending_ holds the
 * writes the disk has not taken yet. Setters put an entry into both maps, and flush hands pending_
 * to the StoreFile, clearing it only on success. failedCauses_ ties the trial write to later
 * flushes: it mutes repeated warnings and makes isSaving() false.
 */
#include "engine/storage/KeyValueStore.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/private/StoreFile.h"

namespace engine {

namespace {

constexpr const char* kTag = "storage";

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::~KeyValueStore() {
    close();
}

bool KeyValueStore::open(const std::string& dataFolder) {
    // Reopening flushes to the old file and empties both maps, so nothing carries over. Without a
    // file, pending_ survives and is merged below.
    if (file_ != nullptr) {
        close();
    }
    OpenedStore opened = openStoreFile(dataFolder);
    path_ = std::move(opened.path);
    if (opened.file == nullptr) {
        log(LogLevel::Warning, kTag, "%s; keeping values in memory", opened.refusal.c_str());
        values_ = pending_;
        return false;
    }
    file_ = std::move(opened.file);
    // Comes before the merge, so the trial writes only what the file already holds; earlier writes
    // wait for flush.
    probeWrite(opened.entries);
    for (const auto& [key, entry] : pending_) {
        // If the file holds "0" for a key and "1" is pending, reads give "1" and the next flush
        // stores it.
        opened.entries[key] = entry;
    }
    values_ = std::move(opened.entries);
    return true;
}

void KeyValueStore::probeWrite(const std::map<std::string, Entry>& held) {
    // A store that reads but refuses writes (read only, another writer holding it) is found now,
    // before the player plays a battle the first save would lose. Writing back what it holds
    // changes no value.
    std::string error;
    int cause = 0;
    if (!file_->write(held, error, cause)) {
        failedCauses_.insert(cause);
        log(LogLevel::Warning, kTag,
            "cannot write %s (%s); keeping values in memory until a save goes through",
            path_.c_str(), error.c_str());
    }
}

void KeyValueStore::close() {
    if (file_ != nullptr) {
        // Must come first, as it needs both file_ and pending_.
        flush();
    }
    closeFile();
    values_.clear();
    pending_.clear();
}

void KeyValueStore::closeFile() {
    file_.reset();
    // Left over, these would make isSaving() false for the next file and mute its warnings.
    failedCauses_.clear();
}

const KeyValueStore::Entry* KeyValueStore::find(const std::string& key, Kind kind) const {
    const auto it = values_.find(key);
    // A kind mismatch reads as missing: after setString("a", "1"), contains("a") is true but
    // getBool("a") is false.
    return it != values_.end() && it->second.kind == kind ? &it->second : nullptr;
}

bool KeyValueStore::contains(const std::string& key) const {
    return values_.count(key) != 0;
}

bool KeyValueStore::getBool(const std::string& key) const {
    const Entry* entry = find(key, Kind::Bool);
    return entry != nullptr && entry->value == "1";
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, Kind::Bool, value ? "1" : "0");
}

std::string KeyValueStore::getString(const std::string& key) const {
    const Entry* entry = find(key, Kind::String);
    return entry != nullptr ? entry->value : std::string();
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, Kind::String, value);
}

void KeyValueStore::set(const std::string& key, Kind kind, std::string value) {
    Entry entry{kind, std::move(value)};
    // Copy first, move second; the other order would leave values_ with a moved-from value.
    values_[key] = entry;
    pending_[key] = std::move(entry);
}

bool KeyValueStore::flush() {
    // Succeeds even without a file, and leaves failedCauses_ alone, so a failed trial write still
    // shows in isSaving().
    if (pending_.empty()) {
        return true;
    }
    if (file_ == nullptr) {
        return false;
    }
    std::string error;
    int cause = 0;
    if (!file_->write(pending_, error, cause)) {
        // A locked or read-only file fails every flush alike: say it once per cause, not each time.
        if (failedCauses_.insert(cause).second) {
            log(LogLevel::Warning, kTag, "flush of %zu values failed (%s); keeping them for later",
                pending_.size(), error.c_str());
        }
        return false;
    }
    pending_.clear();
    failedCauses_.clear();
    return true;
}

}  // namespace engine
