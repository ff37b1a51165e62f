#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// Where the store's values persist: an SQLite file on the desktop, the browser's local storage
// on the web. One implementation per platform.
class StoreFile {
public:
    using Entries = std::map<std::string, KeyValueStore::Entry>;

    virtual ~StoreFile() = default;
    // Writes every entry, all of them or none. False with the reason and its cause, a number
    // that is the same for failures of the same kind.
    virtual bool write(const Entries& entries, std::string& error, int& cause) = 0;
};

// What opening the store in a data folder gave.
struct OpenedStore {
    std::unique_ptr<StoreFile> file;  // Null when the store cannot be used.
    std::string path;                 // Where it lives.
    StoreFile::Entries entries;       // What it holds.
    std::string refusal;              // Without a file, why, as a log line: "cannot use … (…)".
};

// Opens (creating it when missing) the store of `dataFolder` and reads what it holds. A store
// that is damaged or not ours is left as it is.
OpenedStore openStoreFile(const std::string& dataFolder);

}  // namespace engine
