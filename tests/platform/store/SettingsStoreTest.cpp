/*
 * Checks SettingsStore on its own: typed reads and writes, type mismatches, persistence, and
 * recovery from files it cannot use. The fixture gives each test a new temporary folder and a log
 * capture, and many tests count the captured lines, since ordinary use must stay silent while a
 * recovery logs one line. Persistence is shown by writing through a store, closing the file and
 * reading it again. Recovery is checked on the raw bytes of the files, independently of what the
 * store reports.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder per test and the log lines written during it.
class SettingsStoreTest : public ::testing::Test {
protected:
    // The store files moved aside (without their -wal/-shm companions).
    std::vector<fs::path> AsideFiles() const {
        // Searches this folder only, not its subfolders, and in no fixed order, so a caller
        // expecting several files has to match them by content.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("settings.sqlite.corrupt-") && !companion) found.push_back(entry.path());
        }
        return found;
    }

    support::TempDir scratch_{"starcoop-store"};
    fs::path dir_ = scratch_.path();
    support::LogCapture capture_;
    // Refers into capture_, which therefore has to be declared first.
    std::vector<std::string>& log_ = capture_.lines;
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    // A store that was never opened already works in memory, and asking for an absent key is not
    // worth a log line.
    SettingsStore store;
    EXPECT_TRUE(store.isInMemory());
    EXPECT_FALSE(store.HasKey("TotalScore"));
    EXPECT_EQ(store.GetInt("TotalScore", 2000), 2000);
    EXPECT_EQ(store.GetInt("TotalScore"), 0);
    EXPECT_FLOAT_EQ(store.GetFloat("dame0", 1.0f), 1.0f);
    EXPECT_EQ(store.GetString("ShipInfo", "none"), "none");
    EXPECT_EQ(store.GetString("ShipInfo"), "");
    EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsStoreTest, SetGetHasAndDelete) {
    SettingsStore store;
    store.SetInt("NumRocket", -7);
    store.SetFloat("dame1", 1.25f);
    // The length is given because a plain literal would end at the zero byte: 12 characters of
    // JSON, the zero and "tail" make 17. The value must come back whole, not cut at 12.
    store.SetString("ShipInfo", std::string("{\"Items\":[]}\0tail", 17));
    store.SetString("Empty", "");
    EXPECT_EQ(store.GetInt("NumRocket", 3), -7);
    EXPECT_FLOAT_EQ(store.GetFloat("dame1"), 1.25f);
    EXPECT_EQ(store.GetString("ShipInfo"), std::string("{\"Items\":[]}\0tail", 17));
    // An empty string is a stored value, so the key exists and the default "x" is not used.
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "x"), "");

    store.SetInt("NumRocket", 2);
    EXPECT_EQ(store.GetInt("NumRocket"), 2);

    store.DeleteKey("NumRocket");
    EXPECT_FALSE(store.HasKey("NumRocket"));
    EXPECT_EQ(store.GetInt("NumRocket", 5), 5);
    EXPECT_TRUE(store.HasKey("dame1"));

    store.DeleteAll();
    for (const char* key : {"dame1", "ShipInfo", "Empty"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeReadsWhatItCanAndWarnsOncePerKey) {
    SettingsStore store;
    store.SetInt("i", 42);
    store.SetFloat("f", 2.75f);
    store.SetString("t", "17");

    EXPECT_FLOAT_EQ(store.GetFloat("i", -1), 42.0f);  // exact: no warning
    EXPECT_EQ(store.GetString("i", "d"), "d");
    // The fraction is dropped, 2.75 giving 2, and that loss is what earns "f" its warning.
    EXPECT_EQ(store.GetInt("f", -1), 2);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("t", -1), 17);
    EXPECT_FLOAT_EQ(store.GetFloat("t", -1), 17.0f);
    // The string read of "i", the int read of "f" and the int read of "t" each log a line; the
    // second mismatched reads of "f" and "t" add none.
    EXPECT_EQ(log_.size(), 3u);  // one per key, not per read
    EXPECT_NE(log_.at(0).find("\"i\""), std::string::npos);

    // A set with another type replaces the type too.
    store.SetString("i", "now text");
    EXPECT_EQ(store.GetString("i"), "now text");
    EXPECT_EQ(store.GetInt("i", -1), -1);
    // The warning is per stored value rather than per key for good: "i" warned as a number, was
    // set to text, and warns again when read as an int, which makes the fourth line.
    EXPECT_EQ(log_.size(), 4u);
}

TEST_F(SettingsStoreTest, NotANumberIsRefusedAndTheOldValueKept) {
    SettingsStore store;
    store.SetFloat("GameSpeed", 0.5f);
    store.SetFloat("GameSpeed", std::nanf(""));
    EXPECT_FLOAT_EQ(store.GetFloat("GameSpeed"), 0.5f);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("GameSpeed"), std::string::npos);
}

TEST_F(SettingsStoreTest, FileValuesSurviveCloseAndReopenInWalMode) {
    std::string path = SettingsStore::FilePathIn((dir_ / "new" / "profile").string());
    EXPECT_EQ(path, (dir_ / "new" / "profile" / "settings.sqlite").string());
    {
        // The block closes the first store, so the values read after it come from the file and not
        // from memory.
        SettingsStore store;
        ASSERT_TRUE(store.OpenFile(path));  // creates the missing folders
        EXPECT_EQ(store.path(), path);
        store.SetInt("TotalScore", 2500);
        store.SetFloat("dame0", 1.5f);
        store.SetString("ShipInfo", "{\"Items\":[]}");
        // Committed rows sit in the write-ahead log until a checkpoint.
        EXPECT_TRUE(fs::exists(path + "-wal"));
    }
    SettingsStore store;
    ASSERT_TRUE(store.OpenFile(path));
    EXPECT_EQ(store.GetInt("TotalScore"), 2500);
    EXPECT_FLOAT_EQ(store.GetFloat("dame0"), 1.5f);
    EXPECT_EQ(store.GetString("ShipInfo"), "{\"Items\":[]}");

    // Switching the same object back to memory leaves the file alone.
    store.OpenInMemory();
    EXPECT_TRUE(store.isInMemory());
    // Going back to memory starts empty; nothing is carried over from the file.
    EXPECT_FALSE(store.HasKey("TotalScore"));
    EXPECT_TRUE(log_.empty());
}

// Bytes of a real store whose pages after the header are overwritten.
std::string DamagedStoreBytes(const fs::path& scratch) {
    {
        // The store has to be closed before its bytes are read, since rows still in the
        // write-ahead log would be missing from the main file.
        SettingsStore store;
        EXPECT_TRUE(store.OpenFile(scratch.string()));
        // 400 values of 100 characters take at least 40,000 bytes, well over the 8192 checked
        // below, so there are plenty of pages to damage.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string bytes = ReadBytes(scratch);
    EXPECT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay intact, so the file still begins like a real database and the
    // damage only shows further in. The pattern is the same on every run: byte 4096 becomes 4096 *
    // 131 % 251 = 189.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    return bytes;
}

TEST_F(SettingsStoreTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The scratch store lies in the same folder, but AsideFiles() does not count it because its
    // name lacks the "settings.sqlite.corrupt-" prefix.
    std::vector<Case> cases = {
        {"garbage", std::string(3000, '\x5a') + "not a database"},
        {"damaged pages", DamagedStoreBytes(dir_ / "scratch.sqlite")},
    };
    std::string path = SettingsStore::FilePathIn(dir_.string());
    // Moved files pile up over the cases, so the expected count goes from 1 to 2.
    std::size_t movedBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second round this overwrites the fresh store left by the first, which was closed
        // when its round ended.
        WriteBytes(path, c.bytes);
        // A leftover log belongs to the unusable file and has to move with it, under the same new
        // name plus "-wal".
        WriteBytes(path + "-wal", "stale log");
        // Drops the lines of the previous round, so that the count below covers this one open.
        log_.clear();

        SettingsStore store;
        EXPECT_TRUE(store.OpenFile(path));
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find(path), std::string::npos) << log_[0];
        EXPECT_NE(log_[0].find("moved it to"), std::string::npos) << log_[0];

        // Kept whole next to the fresh store, each case under its own name.
        auto moved = AsideFiles();
        ASSERT_EQ(moved.size(), movedBefore + 1);
        movedBefore = moved.size();
        bool found = false;
        for (const auto& m : moved) {
            // With several moved files in the folder, the one from this round is recognised by its
            // bytes.
            if (ReadBytes(m) == c.bytes) {
                found = true;
                EXPECT_EQ(ReadBytes(m.string() + "-wal"), "stale log");
            }
        }
        EXPECT_TRUE(found);

        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("TotalScore", 99);
        // Leaving the file and opening it again proves that 99 reached the disk and that the fresh
        // store is accepted without another recovery.
        store.OpenInMemory();
        ASSERT_TRUE(store.OpenFile(path));
        EXPECT_EQ(store.GetInt("TotalScore"), 99);
    }
}

TEST_F(SettingsStoreTest, ADatabaseOfAnotherProgramIsMovedAside) {
    std::string path = (dir_ / "settings.sqlite").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The file is a valid database with a table of the expected name but other columns, so a check
    // for the table name alone would not be enough to reject it.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the bytes are read, so that the copy to compare with is final.
    sqlite3_close(db);
    std::string original = ReadBytes(path);

    SettingsStore store;
    EXPECT_TRUE(store.OpenFile(path));
    ASSERT_EQ(log_.size(), 1u);
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadBytes(AsideFiles()[0]), original);
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, AnImpossibleFolderFallsBackToMemory) {
    // A regular file stands where a parent folder is needed, so creating the profile folder must
    // fail whatever the permissions are.
    WriteBytes(dir_ / "blocker", "a file where the folder should be");
    std::string path = SettingsStore::FilePathIn((dir_ / "blocker" / "profile").string());

    SettingsStore store;
    // False means that the file is not in use, yet the store still has to work, as the set and get
    // below show.
    EXPECT_FALSE(store.OpenFile(path));
    EXPECT_TRUE(store.isInMemory());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(path), std::string::npos);
    store.SetInt("a", 3);
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_EQ(ReadBytes(dir_ / "blocker"), "a file where the folder should be");
}

TEST_F(SettingsStoreTest, InstanceStartsInMemory) {
    SettingsStore& store = SettingsStore::Instance();
    EXPECT_EQ(&store, &SettingsStore::Instance());
    // The instance is shared by the whole process, so the test first puts it into a known state.
    // The second call further down shows that reopening in memory drops the keys.
    store.OpenInMemory();
    EXPECT_TRUE(store.isInMemory());
    store.SetInt("x", 1);
    EXPECT_EQ(store.GetInt("x"), 1);
    store.OpenInMemory();
    EXPECT_FALSE(store.HasKey("x"));
}
}  // namespace
