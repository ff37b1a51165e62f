/*
 * Checks how short names become full paths and how files are read through them. Two search folders
 * holding files of the same name show which one wins, and changing the folder list between lookups
 * shows that remembered results do not outlive it. Reading goes through the same lookup, and its
 * failures are told apart by the log: missing, too large, or found but unreadable.
 */
#include "engine/asset/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/engine/render/HeadlessRender.h"

namespace {

using engine::FileUtils;
namespace fs = std::filesystem;

// a.txt lies in both folders with different contents, so the path or the text found tells which
// folder was used; b.txt lies only in the second and is reached only when the first has no match.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_.file("first/sub"));
        fs::create_directories(folder_.file("second"));
        write("first/a.txt", "first a");
        write("second/a.txt", "second a");
        write("second/b.txt", "second b");
        FileUtils::instance().setSearchPaths({folder_.file("first"), folder_.file("second")});
    }
    // The search paths belong to a singleton, so they would otherwise still name this test's
    // folder in the next one.
    void TearDown() override { FileUtils::instance().setSearchPaths({}); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_.file(name), std::ios::binary) << bytes;
    }

    enginetest::TempFolder folder_{"files"};
    FileUtils& files_ = FileUtils::instance();
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    EXPECT_EQ(files_.fullPathForFilename("a.txt"), folder_.file("first/a.txt"));
    EXPECT_EQ(files_.fullPathForFilename("b.txt"), folder_.file("second/b.txt"));
    // The path comes back without the "sub/.." detour, so two spellings of one file give the same
    // result.
    EXPECT_EQ(files_.fullPathForFilename("sub/../a.txt"), folder_.file("first/a.txt"));
    EXPECT_EQ(files_.fullPathForFilename("c.txt"), "");
    EXPECT_EQ(files_.fullPathForFilename(""), "");
    EXPECT_EQ(files_.fullPathForFilename("sub"), "");  // A folder is not a file.
    EXPECT_EQ(files_.fullPathForFilename(folder_.file("second/a.txt")),
              folder_.file("second/a.txt"));
    EXPECT_EQ(files_.fullPathForFilename(folder_.file("second/none.txt")), "");
    EXPECT_TRUE(files_.isFileExist("b.txt"));
    EXPECT_FALSE(files_.isFileExist("c.txt"));

    // c.txt was looked up and missed a few lines above. Finding it now shows that an earlier miss
    // does not hide a file from a folder added later.
    files_.addSearchPath(folder_.file("first/sub"));
    write("first/sub/c.txt", "c");
    EXPECT_EQ(files_.fullPathForFilename("c.txt"), folder_.file("first/sub/c.txt"));

    // What was found is remembered for the folders it was found in, and only for them.
    files_.setSearchPaths({folder_.file("second"), folder_.file("first")});
    EXPECT_EQ(files_.fullPathForFilename("a.txt"), folder_.file("second/a.txt"));
    // Its folder, first/sub, is no longer in the list, so the earlier hit must not be returned
    // even though the file still exists.
    EXPECT_EQ(files_.fullPathForFilename("c.txt"), "");
}

TEST_F(FileUtilsTest, RelativeSearchFoldersAreTakenFromTheWorkingFolder) {
    // The same folders, written relative to wherever the test happens to run; the assertion below
    // makes sure they really are relative.
    const std::string first = fs::relative(folder_.file("first"), fs::current_path()).string();
    const std::string second = fs::relative(folder_.file("second"), fs::current_path()).string();
    ASSERT_FALSE(fs::path(first).is_absolute());
    files_.setSearchPaths({first, second});
    EXPECT_EQ(files_.readFile("b.txt"), "second b");
    EXPECT_EQ(files_.readFile("sub/../a.txt"), "first a");
    EXPECT_EQ(files_.fullPathForFilename("sub"), "");
    // The caches read what they resolved: the path must resolve to itself.
    const std::string path = files_.fullPathForFilename("b.txt");
    EXPECT_EQ(path, folder_.file("second/b.txt"));
    EXPECT_EQ(files_.readFile(path), "second b");
}

// The second argument names a file, so its last part is dropped and the name is joined to what is
// left: "../img/a.png" beside "/data/anims/gameui.xml" becomes "/data/img/a.png". An absolute name
// is kept as it is, and a bare file name adds no folder. The files need not exist.
TEST_F(FileUtilsTest, NamesRelativeToAnotherFile) {
    struct Case {
        const char* name;
        const char* relativeTo;
        const char* expected;
    };
    const Case table[] = {
        {"sheet.plist", "/data/anims/gameui.xml", "/data/anims/sheet.plist"},
        {"../img/a.png", "/data/anims/gameui.xml", "/data/img/a.png"},
        {"./a.png", "/data/anims/gameui.xml", "/data/anims/a.png"},
        {"/elsewhere/a.png", "/data/anims/gameui.xml", "/elsewhere/a.png"},
        {"a.png", "gameui.xml", "a.png"},
        {"a.png", "assets/gameui.xml", "assets/a.png"},
    };
    for (const Case& c : table) {
        EXPECT_EQ(files_.fullPathFromRelativeFile(c.name, c.relativeTo), c.expected)
            << c.name << " beside " << c.relativeTo;
    }
}

TEST_F(FileUtilsTest, ReadsEveryByteAndRefusesWhatItCannotRead) {
    // The length is given because the bytes include zeros, at which a string built from the
    // literal alone would end. Line breaks and 0xff are there to catch a read in text mode or one
    // that takes a byte for the end.
    const std::string binary("\x89PNG\0\r\n\x1a\n\xff\0end", 14);
    write("second/blob.bin", binary);
    EXPECT_EQ(files_.readFile("blob.bin"), binary);
    EXPECT_EQ(files_.readFile("first/a.txt"), std::nullopt);  // Not under a search folder.
    EXPECT_EQ(files_.readFile(folder_.file("first/a.txt")), "first a");

    enginetest::LogCapture log;
    EXPECT_EQ(files_.readFile("missing.txt"), std::nullopt);
    EXPECT_EQ(log.count("missing.txt"), 1);

    // Sparse, so the test writes nothing to speak of.
    const std::string huge = folder_.file("second/huge.bin");
    std::ofstream(huge).close();
    // One byte over the limit is the smallest size that must be refused. The file has to exist
    // before it can be resized, hence the empty stream above.
    fs::resize_file(huge, FileUtils::kMaxFileBytes + 1);
    EXPECT_EQ(files_.readFile("huge.bin"), std::nullopt);
    EXPECT_EQ(log.count("huge.bin is larger than"), 1);
}

// The file is found, so the game's log says it could not be read rather than that it is missing.
TEST_F(FileUtilsTest, AFileThatCannotBeOpenedIsReportedAsUnreadable) {
    write("second/locked.txt", "locked");
    fs::permissions(folder_.file("second/locked.txt"), fs::perms::none);
    // The body runs in a child process, so the change of user ends with it. Exit code 0 needs both
    // halves to hold, the file found and the read refused; 2 means the user could not be changed.
    // The pattern is matched against what the child wrote to stderr.
    EXPECT_EXIT(
        {
            // Root opens every file: the reader runs as nobody.
            if (::geteuid() == 0 && ::setuid(65534) != 0) {
                std::_Exit(2);
            }
            std::_Exit(files_.isFileExist("locked.txt") && !files_.readFile("locked.txt") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "cannot read .*second/locked.txt");
}

}  // namespace
