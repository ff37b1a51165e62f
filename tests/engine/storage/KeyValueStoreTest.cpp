#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh data folder per test, the store closed afterwards, and the log lines captured.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "kvstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previousSink_ =
            setLogSink([this](LogLevel, const std::string& tag, const std::string& line) {
                logLines_.push_back(tag + ": " + line);
            });
    }
    void TearDown() override {
        store().close();
        setLogSink(previousSink_);
        fs::remove_all(folder_);
    }

    static KeyValueStore& store() { return KeyValueStore::instance(); }
    [[nodiscard]] fs::path file() const { return folder_ / KeyValueStore::kFileName; }

    fs::path folder_;
    std::vector<std::string> logLines_;
    LogSink previousSink_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopenExactly) {
    struct Case {
        std::string key;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"plain", "500"},
        {"it's", "a 'quoted' \"value\""},
        {"x'); DROP TABLE entries; --", "'); DELETE FROM entries; --"},
        {"bytes", std::string("\x01\x7f\x80\xfe\xff\t\r\n", 8)},
        {"empty", ""},
        {"long", std::string(1 << 20, 'q')},
        {"caf\xc3\xa9", "\xe2\x9c\x88"},
    };
    ASSERT_TRUE(store().open(folder_.string()));
    for (const Case& c : cases) {
        store().setString(c.key, c.value);
    }
    store().setBool("on", true);
    store().setBool("off", false);
    EXPECT_EQ(store().getString("plain"), "500") << "a write is readable before the flush";
    store().close();

    ASSERT_TRUE(store().open(folder_.string()));
    for (const Case& c : cases) {
        EXPECT_EQ(store().getString(c.key), c.value) << c.key;
    }
    EXPECT_TRUE(store().getBool("on"));
    EXPECT_FALSE(store().getBool("off"));
    EXPECT_FALSE(store().getBool("missing"));
    EXPECT_EQ(store().getString("missing"), "");
    // A key holds one kind of value; reading it as the other gives the default.
    EXPECT_FALSE(store().getBool("plain"));
    EXPECT_EQ(store().getString("on"), "");
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(KeyValueStoreTest, WritesBeforeOpenWinOverTheFile) {
    ASSERT_TRUE(store().open(folder_.string()));
    store().setString("Gold", "old");
    store().setString("kept", "yes");
    store().close();

    store().setString("Gold", "new");
    ASSERT_TRUE(store().open(folder_.string()));
    EXPECT_EQ(store().getString("Gold"), "new");
    EXPECT_EQ(store().getString("kept"), "yes");
    EXPECT_EQ(store().pendingCount(), 1u);
}

// The child writes, flushes, writes more and is killed: the file holds the flushed values only.
TEST_F(KeyValueStoreTest, KillAfterFlushKeepsExactlyTheFlushedValues) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore& s = store();
        if (!s.open(folder_.string())) {
            _exit(2);
        }
        s.setString("a", "flushed");
        s.setBool("b", true);
        s.flush();
        s.setString("a", "unflushed");
        s.setString("c", "unflushed");
        s.setBool("b", false);
        const char done = 1;
        (void)!write(ready[1], &done, 1);
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(store().open(folder_.string()));
    EXPECT_EQ(store().getString("a"), "flushed");
    EXPECT_TRUE(store().getBool("b"));
    EXPECT_EQ(store().getString("c"), "");
}

// How many times the kill loop kills a writer: a few hundred in the suite, more on request
// (AEROLANCE_KILL_ROUNDS=10000 for a long run).
int killRounds() {
    const char* rounds = std::getenv("AEROLANCE_KILL_ROUNDS");
    const int asked = rounds != nullptr ? std::atoi(rounds) : 0;
    return asked > 0 ? asked : 300;
}

// A writer is killed at a random moment, again and again, while it flushes in a loop: each
// flush adds one key and rewrites two that must agree. After every kill the file opens, the two
// agree, and every value a flush reported is there. A file lives through a hundred kills, then
// the loop starts on a new one, so that long runs check as fast as short ones.
TEST_F(KeyValueStoreTest, KillLoopNeverLosesAFlushedValueNorCorruptsTheFile) {
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    const int rounds = killRounds();
    int lastFlushed = 0;
    for (int round = 0; round < rounds; ++round) {
        if (round % 100 == 0) {
            fs::remove_all(folder_);
            fs::create_directories(folder_);
            lastFlushed = 0;
        }
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            KeyValueStore& s = store();
            if (!s.open(folder_.string())) {
                _exit(2);
            }
            for (int i = std::atoi(s.getString("counter").c_str()) + 1;; ++i) {
                const std::string text = std::to_string(i);
                s.setString("counter", text);
                s.setString("mirror", text + std::string(3000, '#'));
                s.setString("flush" + text, text);
                if (s.flush()) {
                    (void)!write(progress[1], &i, sizeof i);
                }
            }
        }
        close(progress[1]);
        // Kills land anywhere: before the first flush, between flushes and inside one.
        const int flushesBeforeKill = std::uniform_int_distribution<int>(0, 4)(random);
        for (int seen = 0; seen < flushesBeforeKill; ++seen) {
            ASSERT_EQ(read(progress[0], &lastFlushed, sizeof lastFlushed),
                      static_cast<ssize_t>(sizeof lastFlushed))
                << "seed " << seed << ", round " << round;
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // A flush reported just before the kill counts too.
        while (read(progress[0], &lastFlushed, sizeof lastFlushed) ==
               static_cast<ssize_t>(sizeof lastFlushed)) {
        }
        close(progress[0]);

        ASSERT_TRUE(store().open(folder_.string())) << "seed " << seed << ", round " << round;
        const std::string counter = store().getString("counter");
        ASSERT_GE(std::atoi(counter.c_str()), lastFlushed)
            << "seed " << seed << ", round " << round;
        ASSERT_EQ(store().getString("mirror"),
                  counter.empty() ? "" : counter + std::string(3000, '#'))
            << "seed " << seed << ", round " << round;
        for (int flushed = 1; flushed <= lastFlushed; ++flushed) {
            const std::string text = std::to_string(flushed);
            ASSERT_EQ(store().getString("flush" + text), text)
                << "seed " << seed << ", round " << round;
        }
        store().close();
    }
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(KeyValueStoreTest, UnusableFileLeavesDefaultsAndTheFileAlone) {
    // A real store to damage in the ways a disk or a user might.
    ASSERT_TRUE(store().open(folder_.string()));
    for (int i = 0; i < 200; ++i) {
        store().setString("key" + std::to_string(i), std::string(500, 'v'));
    }
    store().close();
    const std::string valid = readAll(file());
    ASSERT_GT(valid.size(), 8192u);
    std::string damagedPages = valid;
    for (std::size_t i = 4096; i < damagedPages.size(); i += 7) {
        damagedPages[i] = '\x5a';
    }

    const std::string cases[] = {
        "this is not a database, just a text file the user dropped here\n",
        valid.substr(0, 40),  // Cut inside the header.
        damagedPages,
    };
    for (const std::string& bytes : cases) {
        fs::remove(folder_ / (std::string(KeyValueStore::kFileName) + "-wal"));
        fs::remove(folder_ / (std::string(KeyValueStore::kFileName) + "-shm"));
        writeAll(file(), bytes);
        logLines_.clear();

        EXPECT_FALSE(store().open(folder_.string()));
        EXPECT_FALSE(store().isPersistent());
        EXPECT_EQ(logLines_.size(), 1u);
        EXPECT_EQ(store().getString("key1"), "");
        store().setBool("sound", true);
        EXPECT_TRUE(store().getBool("sound")) << "the game runs on in memory";
        EXPECT_FALSE(store().flush());
        store().close();
        EXPECT_EQ(readAll(file()), bytes) << "the file is left as it was";
    }
}

TEST_F(KeyValueStoreTest, LockedFileLeavesDefaultsAndTheFileAlone) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                           "NULL, value BLOB NOT NULL);"
                           "INSERT INTO entries VALUES ('Gold', 1, 'theirs');"
                           "BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    EXPECT_FALSE(store().open(folder_.string()));
    EXPECT_EQ(logLines_.size(), 1u);
    EXPECT_EQ(store().getString("Gold"), "");
    store().setString("Gold", "ours");
    store().close();

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(store().open(folder_.string()));
    EXPECT_EQ(store().getString("Gold"), "theirs");
}

// A locked file refuses every flush, and so does a file that another program made refuse
// writes: each cause is logged once, the writes wait in memory, and the next flush that can
// write them does.
TEST_F(KeyValueStoreTest, RefusedFlushesLogOncePerCauseAndKeepTheWritesForTheNextOne) {
    ASSERT_TRUE(store().open(folder_.string()));
    EXPECT_TRUE(store().isSaving());
    store().setString("Gold", "700");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int flush = 0; flush < 3; ++flush) {
        EXPECT_FALSE(store().flush());
        store().setString("Gold", std::to_string(800 + flush));
    }
    EXPECT_EQ(logLines_.size(), 1u);
    EXPECT_FALSE(store().isSaving());
    EXPECT_EQ(store().getString("Gold"), "802") << "the game runs on in memory";
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store().flush());
    EXPECT_TRUE(store().isSaving());
    EXPECT_EQ(store().pendingCount(), 0u);
    store().close();
    ASSERT_TRUE(store().open(folder_.string()));
    EXPECT_EQ(store().getString("Gold"), "802");

    // The next failure, of another cause, is told again, once.
    logLines_.clear();
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON entries "
                           "BEGIN SELECT RAISE(ABORT, 'read only'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    for (int flush = 0; flush < 3; ++flush) {
        store().setString("Gold", std::to_string(900 + flush));
        EXPECT_FALSE(store().flush());
    }
    EXPECT_EQ(logLines_.size(), 1u);
    EXPECT_FALSE(store().isSaving());
    EXPECT_EQ(store().pendingCount(), 1u);
}

// A file that reads but refuses writes is found at open, before anything is lost to it, and
// the trial leaves the file as it was.
TEST_F(KeyValueStoreTest, AFileThatRefusesWritesIsFoundAtOpen) {
    ASSERT_TRUE(store().open(folder_.string()));
    store().setString("Gold", "700");
    store().close();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    logLines_.clear();
    EXPECT_TRUE(store().open(folder_.string())) << "it reads";
    EXPECT_TRUE(store().isPersistent());
    EXPECT_FALSE(store().isSaving()) << "known before the first save";
    EXPECT_EQ(store().getString("Gold"), "700");
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("cannot write"), std::string::npos) << logLines_[0];
    store().setString("Gold", "800");
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(logLines_.size(), 1u) << "the same cause is told once";

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store().flush());
    EXPECT_TRUE(store().isSaving());
    store().close();
    ASSERT_TRUE(store().open(folder_.string()));
    EXPECT_TRUE(store().isSaving());
    EXPECT_EQ(store().getString("Gold"), "800");
    EXPECT_FALSE(store().contains("")) << "the trial wrote nothing";
}

// Another program's database is refused, and refused before anything is written to it: not
// even its journal mode changes.
TEST_F(KeyValueStoreTest, ForeignDatabaseIsRefusedAndLeftByteForByte) {
    const std::vector<std::string> schemas = {
        "CREATE TABLE entries (key TEXT, value TEXT); INSERT INTO entries VALUES ('Gold', '1');",
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value BLOB NOT "
        "NULL);",
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB "
        "NOT NULL, owner TEXT);",
        "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 3);",
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB "
        "NOT NULL); CREATE TABLE extra (x);",
        // Theirs in WAL mode with a log not yet folded in: closing must not fold it.
        "PRAGMA journal_mode=WAL; CREATE TABLE notes (text TEXT);"
        "INSERT INTO notes VALUES ('kept in the log');",
    };
    for (const std::string& schema : schemas) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_close(other), SQLITE_OK);
        const std::string before = readAll(file());
        logLines_.clear();

        EXPECT_FALSE(store().open(folder_.string())) << schema;
        EXPECT_EQ(logLines_.size(), 1u) << schema;
        store().setString("Gold", "500");
        store().close();
        EXPECT_EQ(readAll(file()), before) << schema;
    }
}

}  // namespace
}  // namespace engine
