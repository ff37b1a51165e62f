#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/storage/private/StoreFile.h"

namespace engine {

namespace {

using Kind = KeyValueStore::Kind;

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

// The store in one SQLite file, in WAL mode with full sync.
class SqliteStoreFile : public StoreFile {
public:
    explicit SqliteStoreFile(sqlite3* db) : db_(db) {}
    ~SqliteStoreFile() override { sqlite3_close(db_); }
    SqliteStoreFile(const SqliteStoreFile&) = delete;
    SqliteStoreFile& operator=(const SqliteStoreFile&) = delete;

    // False with the reason in error() when the file is damaged or not ours.
    bool prepareFile();
    bool loadEntries(StoreFile::Entries& entries);
    bool write(const Entries& entries, std::string& error, int& cause) override;

    [[nodiscard]] const std::string& error() const { return error_; }

private:
    // Statements without parameters only; everything that carries a key or a value is bound.
    bool execute(const char* sql);
    bool fileIsIntact();
    bool fileIsOurs();
    void noteError();  // Keeps SQLite's last error as the reason and the cause of a failure.
    bool writePending(const StoreFile::Entries& entries);

    sqlite3* const db_;
    std::string error_;     // Why the file was refused, kept before cleanup overwrites SQLite's.
    int failureCause_ = 0;  // SQLite's extended code of the last failure.
};

bool SqliteStoreFile::prepareFile() {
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

bool SqliteStoreFile::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        noteError();
        return false;
    }
    return true;
}

void SqliteStoreFile::noteError() {
    error_ = sqlite3_errmsg(db_);
    failureCause_ = sqlite3_extended_errcode(db_);
}

bool SqliteStoreFile::fileIsIntact() {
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

bool SqliteStoreFile::fileIsOurs() {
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

bool SqliteStoreFile::loadEntries(StoreFile::Entries& entries) {
    Statement select(db_, "SELECT key, kind, value FROM entries");
    if (!select) {
        return false;
    }
    StoreFile::Entries loaded;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const int kind = sqlite3_column_int(select.get(), 1);
        if (kind != static_cast<int>(Kind::Bool) && kind != static_cast<int>(Kind::String)) {
            continue;
        }
        loaded[columnBytes(select.get(), 0)] =
            KeyValueStore::Entry{static_cast<Kind>(kind), columnBytes(select.get(), 2)};
    }
    if (step != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    entries = std::move(loaded);
    return true;
}

bool SqliteStoreFile::write(const Entries& entries, std::string& error, int& cause) {
    if (writePending(entries)) {
        return true;
    }
    error = error_;
    cause = failureCause_;
    execute("ROLLBACK");
    return false;
}

bool SqliteStoreFile::writePending(const StoreFile::Entries& entries) {
    error_.clear();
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
    return execute("COMMIT");
}

}  // namespace

OpenedStore openStoreFile(const std::string& dataFolder) {
    OpenedStore opened;
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    opened.path = (std::filesystem::path(dataFolder) / KeyValueStore::kFileName).string();
    if (error) {
        opened.refusal = "cannot create " + dataFolder + " (" + error.message() + ")";
        return opened;
    }
    sqlite3* db = nullptr;
    const int status = sqlite3_open_v2(opened.path.c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto file = std::make_unique<SqliteStoreFile>(db);
    if (status != SQLITE_OK || !file->prepareFile() || !file->loadEntries(opened.entries)) {
        std::string reason = file->error();
        if (reason.empty()) {
            reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        }
        opened.refusal = "cannot use " + opened.path + " (" + reason + ")";
        return opened;
    }
    opened.file = std::move(file);
    return opened;
}

}  // namespace engine
