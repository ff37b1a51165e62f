#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class StoreFile;

// Booleans and strings by key, kept in one SQLite file in the data folder (on the web, in the
// browser's local storage, with the same keys and values).
//
// Writes land in memory at once, so reads see them, and reach the disk in one transaction at
// `flush`. A crash at any moment loses at most the writes since the last flush; the file itself
// is never left half-written. A file that cannot be used (not a database, locked by someone
// else) is left alone: the store then runs on in memory and the game on its defaults.
// Main thread only.
class KeyValueStore {
public:
    static KeyValueStore& instance();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Creates the folder and the store file in it, and loads what the file holds. Writes made
    // before `open` stay pending and win over the loaded values. False when the file could not
    // be used (logged); the store then works in memory only. A file that opens but refuses a
    // trial write opens all the same, not saving (logged) until a flush goes through.
    bool open(const std::string& dataFolder);
    // Flushes, lets go of the file and forgets every value: the store starts over empty.
    void close();
    [[nodiscard]] bool isPersistent() const { return file_ != nullptr; }
    // Progress reaches the disk: the file is in use and its last flush, if any, went through.
    [[nodiscard]] bool isSaving() const { return file_ != nullptr && failedCauses_.empty(); }
    [[nodiscard]] const std::string& filePath() const { return path_; }

    [[nodiscard]] bool contains(const std::string& key) const;  // A value of either kind.
    [[nodiscard]] bool getBool(const std::string& key) const;   // False when missing.
    void setBool(const std::string& key, bool value);
    [[nodiscard]] std::string getString(const std::string& key) const;  // Empty when missing.
    void setString(const std::string& key, const std::string& value);

    // Writes every pending value in one transaction. False when the disk refused it (logged
    // once for each cause until a flush goes through); the values then stay pending for the
    // next flush.
    bool flush();
    [[nodiscard]] std::size_t pendingCount() const { return pending_.size(); }

    static constexpr const char* kFileName = "store.sqlite";

    // A value as the file keeps it.
    enum class Kind { Bool = 0, String = 1 };
    struct Entry {
        Kind kind;
        std::string value;
    };

private:
    KeyValueStore() = default;
    ~KeyValueStore();

    void set(const std::string& key, Kind kind, std::string value);
    [[nodiscard]] const Entry* find(const std::string& key, Kind kind) const;
    // Writes back what the file holds: a refusal counts as a failed flush.
    void probeWrite(const std::map<std::string, Entry>& held);
    void closeFile();

    std::map<std::string, Entry> values_;
    std::map<std::string, Entry> pending_;
    std::unique_ptr<StoreFile> file_;
    std::string path_;
    std::set<int> failedCauses_;  // Of the flushes failed since the last one that went through.
};

}  // namespace engine
