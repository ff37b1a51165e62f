/*
 * Checks how the key-value store behaves on a localStorage faked in JavaScript, whose items the
 * tests can read and plant behind the store's back. The fixture installs an empty storage before
 * each test and closes the store after it, since the store is one shared instance. A test opens a
 * folder, sets values and flushes, then compares the raw JSON item with the exact text expected.
 * Failures are judged by return values, by the item staying as it was and by the captured log
 * lines.
 */
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/LogCapture.h"

// The web's store, on a local storage of the test's own under node: a map with a quota that a
// test can shrink, as a full or switched-off storage in a browser refuses writes.

namespace engine {
namespace {

// clang-format off: the glue is JavaScript.
EM_JS(void, installStorage, (), {
    const items = new Map();
    globalThis.testStorage = {items : items, quota : 1 << 20};
    globalThis.localStorage = {getItem(name){return items.has(name) ? items.get(name) : null; },
        setItem(name, value) {
    // The quota bounds each value on its own, counted in UTF-16 units, not the sum of the items.
    // The throw comes before the map is touched, so a refused write leaves the old item in place.
    if (value.length > globalThis.testStorage.quota) {
        // The refused-write test looks for this message in the store's log line, so the two texts
        // must stay the same.
        const error = new Error("The quota has been exceeded.");
        error.name = 'QuotaExceededError';
        throw error;
    }
    items.set(name, String(value));
        },
};
});

EM_JS(void, setQuota, (int bytes), { globalThis.testStorage.quota = bytes; });

// Writes straight into the map, past the quota and the store, to plant an item as if an earlier
// run had left it.
EM_JS(void, setItem, (const char* name, const char* value),
      { globalThis.testStorage.items.set(UTF8ToString(name), UTF8ToString(value)); });

// Only the global goes; the next installStorage() puts a fresh one in its place.
EM_JS(void, removeStorage, (), { globalThis.localStorage = undefined; });

// The item's length in UTF-8 bytes, or -1 when there is none.
EM_JS(int, itemLength, (const char* name), {
    const value = globalThis.testStorage.items.get(UTF8ToString(name));
    return value == undefined ? -1 : lengthBytesUTF8(value);
});

// The item must exist, which item() makes sure of by asking for its length first. The size counts
// the closing null as well.
EM_JS(void, itemCopy, (const char* name, char* out, int size), {
    stringToUTF8(globalThis.testStorage.items.get(UTF8ToString(name)), out, size);
});

// clang-format on

// The item as stored, or "<none>".
std::string item(const std::string& name) {
    const int length = itemLength(name.c_str());
    if (length < 0) {
        return "<none>";
    }
    // One byte more than the text, because stringToUTF8 ends its output with a null inside the
    // size it is given; the resize below cuts that byte off again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    itemCopy(name.c_str(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

class LocalStorageTest : public testing::Test {
protected:
    void SetUp() override { installStorage(); }
    void TearDown() override { store().close(); }
    static KeyValueStore& store() { return KeyValueStore::instance(); }
    [[nodiscard]] int linesWith(const std::string& part) const { return log_.count(part); }

    // As a member it is already capturing when SetUp runs and still is when TearDown closes the
    // store.
    enginetest::LogCapture log_;
};

TEST_F(LocalStorageTest, ValuesSurviveReopenByteForByteInOneJsonItem) {
    // The explicit length is needed because the text starts with a null byte: 8 special bytes and
    // the 4 of " end" make 12.
    const std::string binary("\0\x01\"\\\x7f\x80\xe9\xff end", 12);
    ASSERT_TRUE(store().open("/save"));
    EXPECT_TRUE(store().isSaving());
    // The keys are set out of order on purpose: the item expected below lists them sorted by their
    // bytes, the empty key first.
    store().setString("Gold", "NzpL");
    store().setBool("B_lv_0", true);
    store().setString("odd \xc3\xa9 key", binary);
    store().setString("", "empty key");
    ASSERT_TRUE(store().flush());
    store().close();

    // The SQLite file's kinds (0 for a boolean) and values, readable in the browser's tools.
    EXPECT_EQ(item("/save/store"),
              "{\"\":[1,\"empty key\"],\"B_lv_0\":[0,\"1\"],\"Gold\":[1,\"NzpL\"],"
              "\"odd \\u00c3\\u00a9 key\":[1,\"\\u0000\\u0001\\u0022\\u005c\\u007f\\u0080\\u00e9"
              "\\u00ff end\"]}");
    // The store was closed above, so what it returns now has been read back from the item.
    ASSERT_TRUE(store().open("/save"));
    EXPECT_EQ(store().getString("Gold"), "NzpL");
    EXPECT_TRUE(store().getBool("B_lv_0"));
    EXPECT_EQ(store().getString("odd \xc3\xa9 key"), binary);
    EXPECT_EQ(store().getString(""), "empty key");
    // Another data folder is another store.
    store().close();
    ASSERT_TRUE(store().open("/other"));
    EXPECT_FALSE(store().contains("Gold"));
}

TEST_F(LocalStorageTest, DamagedItemsLeaveDefaultsAndTheItemAlone) {
    const char* const damaged[] = {"not json", "{\"Gold\":[1,\"NzpL\"]",
                                   "{\"Gold\":[1,\"\\u0100\"]}", "{\"Gold\":[1,\"caf\xc3\xa9\"]}",
                                   "[]"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Without this the count below would include the lines of the texts before.
        log_.clear();
        setItem("/save/store", text);
        EXPECT_FALSE(store().open("/save"));
        EXPECT_FALSE(store().isSaving());
        EXPECT_EQ(linesWith("cannot use localStorage[/save/store] (damaged"), 1);
        // After a failed open the store still takes values, but a flush must not overwrite the
        // damaged item, which may be all that is left of a save.
        store().setString("Gold", "AAAA");
        EXPECT_FALSE(store().flush());
        store().close();
        EXPECT_EQ(item("/save/store"), text);
    }
    // A kind this version does not know is skipped; the rest reads, whatever the spacing.
    setItem("/save/store", " { \"Gold\" : [ 1 , \"NzpL\" ] , \"Later\" : [ 7 , \"x\" ] } ");
    ASSERT_TRUE(store().open("/save"));
    EXPECT_EQ(store().getString("Gold"), "NzpL");
    EXPECT_FALSE(store().contains("Later"));
}

TEST_F(LocalStorageTest, RefusedWritesLogOnceAndStayPendingUntilOneGoesThrough) {
    ASSERT_TRUE(store().open("/save"));
    store().setString("Gold", "NzpL");
    ASSERT_TRUE(store().flush());
    // The item is 19 characters long, {"Gold":[1,"NzpL"]}, so a quota of 10 refuses it.
    setQuota(10);
    store().setString("Gold", "Mg==");
    EXPECT_FALSE(store().flush());
    // The second refusal adds no line to the log: the count below stays 1.
    EXPECT_FALSE(store().flush());
    EXPECT_FALSE(store().isSaving());
    EXPECT_EQ(linesWith("flush of 1 values failed (The quota has been exceeded.)"), 1);
    EXPECT_EQ(store().getString("Gold"), "Mg==");
    EXPECT_EQ(item("/save/store"), "{\"Gold\":[1,\"NzpL\"]}");

    setQuota(1 << 20);
    EXPECT_TRUE(store().flush());
    EXPECT_TRUE(store().isSaving());
    EXPECT_EQ(store().pendingCount(), 0u);
    EXPECT_EQ(item("/save/store"), "{\"Gold\":[1,\"Mg==\"]}");
}

TEST_F(LocalStorageTest, APageWithoutStorageRunsInMemory) {
    removeStorage();
    // Set before the open, to show that a failed open does not drop what is already in memory.
    store().setString("Gold", "NzpL");
    EXPECT_FALSE(store().open("/save"));
    EXPECT_EQ(store().getString("Gold"), "NzpL");
    EXPECT_EQ(linesWith("the page has no local storage"), 1);
    EXPECT_FALSE(store().flush());
}

}  // namespace
}  // namespace engine
