#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "storage";

// Finalizes on every path out of a function.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            statement_ = nullptr;
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    [[nodiscard]] sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

std::string columnBytes(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::~KeyValueStore() {
    close();
}

bool KeyValueStore::open(const std::string& dataFolder) {
    if (db_ != nullptr) {
        close();
    }
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    path_ = (std::filesystem::path(dataFolder) / kFileName).string();
    if (error) {
        log(LogLevel::Warning, kTag, "cannot create %s (%s); keeping values in memory",
            dataFolder.c_str(), error.message().c_str());
        values_ = pending_;
        return false;
    }

    error_.clear();
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        !prepareFile() || !loadEntries()) {
        if (error_.empty()) {
            error_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        }
        log(LogLevel::Warning, kTag, "cannot use %s (%s); keeping values in memory", path_.c_str(),
            error_.c_str());
        closeFile();
        values_ = pending_;
        return false;
    }
    probeWrite();
    return true;
}

void KeyValueStore::probeWrite() {
    // A file that reads but refuses writes (read only, another writer holding it) is found now,
    // before the player plays a battle the first save would lose. Nothing reaches the file.
    std::map<std::string, Entry> probe = values_;
    probe.emplace("", Entry{Kind::Bool, "0"});
    error_.clear();
    if (!writeEntries(probe)) {
        failedCauses_.insert(failureCause_);
        log(LogLevel::Warning, kTag,
            "cannot write %s (%s); keeping values in memory until a save goes through",
            path_.c_str(), error_.c_str());
    }
    execute("ROLLBACK");
}

bool KeyValueStore::prepareFile() {
    // Give way briefly to another writer, then fall back rather than stall the start.
    sqlite3_busy_timeout(db_, 250);
    // Closing a file in WAL mode folds its log into it; a file that is refused must not change.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!fileIsIntact() || !fileIsOurs()) {
        return false;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // WAL with full sync: a commit is on the disk when it returns, and a kill mid-write leaves
    // the last commit intact.
    return execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=FULL") &&
           execute(
               "CREATE TABLE IF NOT EXISTS entries ("
               "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB NOT NULL)");
}

bool KeyValueStore::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        noteError();
        return false;
    }
    return true;
}

void KeyValueStore::noteError() {
    error_ = sqlite3_errmsg(db_);
    failureCause_ = sqlite3_extended_errcode(db_);
}

bool KeyValueStore::fileIsIntact() {
    // The check reads every page, so a damaged file is caught here and left as it is, before
    // anything is written to it. The store is a few pages.
    Statement check(db_, "PRAGMA quick_check");
    if (!check) {
        return false;
    }
    if (sqlite3_step(check.get()) != SQLITE_ROW) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    const std::string verdict = columnBytes(check.get(), 0);
    if (verdict != "ok") {
        error_ = "damaged: " + verdict;
        return false;
    }
    return true;
}

bool KeyValueStore::fileIsOurs() {
    // Read only: an empty file, or one holding our single table as we create it. Anything else
    // belongs to another program.
    Statement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!tables) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    bool hasEntries = false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(tables.get())) == SQLITE_ROW) {
        const std::string name = columnBytes(tables.get(), 0);
        if (name != "entries") {
            error_ = "not a store: it holds the table \"" + name + "\"";
            return false;
        }
        hasEntries = true;
    }
    if (step != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    if (!hasEntries) {
        return true;
    }

    struct Column {
        const char* name;
        const char* type;
        bool notNull;
        int primaryKey;
    };
    static constexpr Column kShape[] = {
        {"key", "TEXT", true, 1}, {"kind", "INTEGER", true, 0}, {"value", "BLOB", true, 0}};
    Statement columns(db_, "PRAGMA table_info(entries)");
    if (!columns) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    std::size_t count = 0;
    while ((step = sqlite3_step(columns.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = columns.get();
        const Column* expected = count < std::size(kShape) ? &kShape[count] : nullptr;
        ++count;
        if (expected == nullptr || columnBytes(row, 1) != expected->name ||
            columnBytes(row, 2) != expected->type ||
            (sqlite3_column_int(row, 3) != 0) != expected->notNull ||
            sqlite3_column_int(row, 5) != expected->primaryKey) {
            error_ = "not a store: its entries table has another shape";
            return false;
        }
    }
    if (step != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    if (count != std::size(kShape)) {
        error_ = "not a store: its entries table has another shape";
        return false;
    }
    return true;
}

bool KeyValueStore::loadEntries() {
    Statement select(db_, "SELECT key, kind, value FROM entries");
    if (!select) {
        return false;
    }
    std::map<std::string, Entry> loaded;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const int kind = sqlite3_column_int(select.get(), 1);
        if (kind != static_cast<int>(Kind::Bool) && kind != static_cast<int>(Kind::String)) {
            continue;
        }
        loaded[columnBytes(select.get(), 0)] =
            Entry{static_cast<Kind>(kind), columnBytes(select.get(), 2)};
    }
    if (step != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    for (const auto& [key, entry] : pending_) {
        loaded[key] = entry;
    }
    values_ = std::move(loaded);
    return true;
}

void KeyValueStore::close() {
    if (db_ != nullptr) {
        flush();
    }
    closeFile();
    values_.clear();
    pending_.clear();
}

void KeyValueStore::closeFile() {
    sqlite3_close(db_);
    db_ = nullptr;
    failedCauses_.clear();
}

const KeyValueStore::Entry* KeyValueStore::find(const std::string& key, Kind kind) const {
    const auto it = values_.find(key);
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
    values_[key] = entry;
    pending_[key] = std::move(entry);
}

bool KeyValueStore::flush() {
    if (pending_.empty()) {
        return true;
    }
    if (db_ == nullptr) {
        return false;
    }
    error_.clear();
    if (!writeEntries(pending_) || !execute("COMMIT")) {
        // A locked or read-only file fails every flush alike: say it once per cause, not each time.
        if (failedCauses_.insert(failureCause_).second) {
            log(LogLevel::Warning, kTag, "flush of %zu values failed (%s); keeping them for later",
                pending_.size(), error_.c_str());
        }
        execute("ROLLBACK");
        return false;
    }
    pending_.clear();
    failedCauses_.clear();
    return true;
}

bool KeyValueStore::writeEntries(const std::map<std::string, Entry>& entries) {
    if (!execute("BEGIN IMMEDIATE")) {
        return false;
    }
    Statement upsert(
        db_,
        "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (!upsert) {
        noteError();
        return false;
    }
    for (const auto& [key, entry] : entries) {
        sqlite3_stmt* statement = upsert.get();
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, static_cast<int>(entry.kind));
        sqlite3_bind_blob(statement, 3, entry.value.data(), static_cast<int>(entry.value.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            noteError();
            return false;
        }
    }
    return true;
}

}  // namespace engine
