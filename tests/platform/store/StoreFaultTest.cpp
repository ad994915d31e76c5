// The profile under hostile conditions: values of the wrong type, a full disk, a
// read-only file, two copies of the game and a process killed in the middle of play.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FaultyDisk.hpp"
#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own folder, the store path inside it and a log capture. Nothing is opened
// here, so a test can install a FaultyDisk or prepare the file first.
class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override { path_ = SettingsStore::FilePathIn(dir_.string()); }

    // Runs SQL on the store file directly, as another program (or an editing player) would.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        // An EXPECT rather than an ASSERT, so that a failed statement still gets to the cleanup.
        // The message is null on success, which sqlite3_free accepts.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // True for companions such as a moved "-wal" as well, since the marker may stand anywhere in
    // the name.
    bool AnythingMovedAside() const {
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
        }
        return false;
    }

    support::TempDir scratch_{"starcoop-fault"};
    fs::path dir_ = scratch_.path();
    std::string path_;
    support::LogCapture capture_;
    std::vector<std::string>& log_ = capture_.lines;
};

TEST_F(StoreFaultTest, WrongTypedValuesAreReadWhereTheyCanAndKeptAsideBeforeAnyDefault) {
    {
        // Opening and closing a store once creates the settings table that the raw SQL writes
        // into.
        SettingsStore create;
        ASSERT_TRUE(create.OpenFile(path_));
    }
    struct Case {
        const char* sqlValue;
        int expected;    // GetInt with the default 2000
        bool keptAside;  // the original row is copied to "<key>.unreadable"
    };
    // A row is kept aside unless it is a number equal to the int that was read. 5000.0 loses
    // nothing, while 12.75 loses its fraction and 1099511627776 (2 to the 40th) is clamped to
    // INT_MAX. Text is kept aside even when it parses, as '3000' does. Hexadecimal text is not
    // parsed, so '0x10' gives the default.
    const std::vector<Case> cases = {
        {"5000", 5000, false},
        {"5000.0", 5000, false},
        {"12.75", 12, true},
        {"'3000'", 3000, true},
        {"' 42 '", 42, true},
        {"1099511627776", INT_MAX, true},
        {"-1099511627776", INT_MIN, true},
        {"1e300", INT_MAX, true},
        {"NULL", 2000, true},
        {"x'00ff'", 2000, true},
        {"'a lot'", 2000, true},
        {"'0x10'", 2000, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The second column is 0 in every row; only the SQLite type of the value varies. The index
        // makes the key, so the blob x'00ff' is "k9".
        Sql("INSERT OR REPLACE INTO settings VALUES ('k" + std::to_string(i) + "', 0, " + cases[i].sqlValue + ")");
    }
    SettingsStore store;
    ASSERT_TRUE(store.OpenFile(path_));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].sqlValue);
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(store.GetInt(key, 2000), cases[i].expected);
        // What the balance setter does after reading: the default or the read value goes over the key.
        store.SetInt(key, store.GetInt(key, 2000));
        // Checked after the overwrite, when the copy is the only place where the original can
        // still be found.
        EXPECT_EQ(store.HasKey(key + ".unreadable"), cases[i].keptAside);
    }
    // Lets go of the file before it is opened directly below.
    store.OpenInMemory();

    // The copies are the original values, byte for byte and type for type.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // quote() writes the value as an SQL literal, so its type shows too: a blob gives X'00FF',
    // whereas text would come back in plain quotes.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT quote(value) FROM settings WHERE key = 'k9.unreadable'", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "X'00FF'");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(StoreFaultTest, AListStoredAsANumberIsKeptAsideBeforeTheDefaultListIsWritten) {
    {
        SettingsStore create;
        ASSERT_TRUE(create.OpenFile(path_));
    }
    Sql("INSERT INTO settings VALUES ('ShipInfo', 2, 77)");
    // GameData is exercised through the shared instance, so that one is opened on the test's file
    // instead of a local store.
    SettingsStore& store = SettingsStore::Instance();
    ASSERT_TRUE(store.OpenFile(path_));
    // Forgets what earlier tests loaded, so that the ship list is really read from this file.
    GameData::ResetForTests();
    GameData::GetSpaceShipInfor();
    EXPECT_EQ(GameData::Infors.size(), GameData::DefaultShips().size());
    EXPECT_EQ(store.GetInt("ShipInfo.unreadable"), 77);
    // The instance and GameData outlive the test, so both are reset before the temporary folder
    // goes away.
    store.OpenInMemory();
    GameData::ResetForTests();
}

TEST_F(StoreFaultTest, AFullDiskAtStartMovesNothingAndKeepsPlayInMemory) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.OpenFile(path_));
        store.SetInt("TotalScore", 4321);
    }
    // Taken after the first store has closed, so it is the settled state of the file.
    const std::string before = ReadBytes(path_);
    {
        // Declared before the store and so destroyed after it: the store closes while the faulty
        // disk is still installed.
        FaultyDisk disk;
        disk.full = true;
        SettingsStore store;
        // Only writes fail, so the file can be read and the open succeeds; a full disk must not be
        // mistaken for a damaged file.
        EXPECT_TRUE(store.OpenFile(path_));
        EXPECT_EQ(store.GetInt("TotalScore"), 4321);
        // Play goes on: the new balance is kept in memory.
        store.SetInt("TotalScore", 5000);
        EXPECT_EQ(store.GetInt("TotalScore"), 5000);
        // rfind with position 0 matches at the start only, so this tests for a prefix.
        EXPECT_EQ(store.saveProblem().rfind("progress cannot be saved: ", 0), 0u) << store.saveProblem();
    }
    EXPECT_FALSE(AnythingMovedAside());
    // Closing the store must not slip the 5000 into the file either.
    EXPECT_EQ(ReadBytes(path_), before);
    SettingsStore store;
    ASSERT_TRUE(store.OpenFile(path_));
    EXPECT_EQ(store.GetInt("TotalScore"), 4321);
}

TEST_F(StoreFaultTest, AWriteThatFailsInPlayIsKeptInMemoryAndRetried) {
    // Installed before the store opens, because a connection stays with the VFS it was opened on;
    // the fault itself is switched on later, in the middle of play.
    FaultyDisk disk;
    {
        SettingsStore store;
        ASSERT_TRUE(store.OpenFile(path_));
        store.SetInt("TotalScore", 100);
        disk.full = true;
        store.SetInt("TotalScore", 250);
        store.SetString("ShipInfo", "{\"Items\":[]}");
        store.DeleteKey("NumRocket");
        EXPECT_EQ(store.GetInt("TotalScore"), 250);
        EXPECT_EQ(store.GetString("ShipInfo"), "{\"Items\":[]}");
        // The score and the ship list are waiting. Deleting "NumRocket", which was never stored,
        // adds nothing.
        EXPECT_EQ(store.pendingCount(), 2u);
        EXPECT_NE(store.saveProblem().find("full"), std::string::npos) << store.saveProblem();
        bool found = false;
        // The listing has to show the waiting 250, not the 100 that is still in the file.
        for (const auto& e : store.Entries()) found |= e.key == "TotalScore" && e.number == 250;
        EXPECT_TRUE(found);

        disk.full = false;
        store.SetInt("NumBoost1", 1);  // the next write takes the waiting ones along
        EXPECT_EQ(store.pendingCount(), 0u);
        EXPECT_EQ(store.saveProblem(), "");
    }
    // A new store has no memory of the first, so these values must have been written by the retry.
    SettingsStore store;
    ASSERT_TRUE(store.OpenFile(path_));
    EXPECT_EQ(store.GetInt("TotalScore"), 250);
    EXPECT_EQ(store.GetString("ShipInfo"), "{\"Items\":[]}");
    EXPECT_EQ(store.GetInt("NumBoost1"), 1);
    EXPECT_FALSE(AnythingMovedAside());
}

TEST_F(StoreFaultTest, AReadOnlyProfileIsReadAndNeverWritten) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.OpenFile(path_));
        store.SetInt("TotalScore", 777);
        store.SetString("ShipInfo", "{\"Items\":[]}");
    }
    const std::string before = ReadBytes(path_);
    {
        // Installed only now, so that the profile above could be created and closed normally.
        FaultyDisk disk;
        disk.readOnly = true;
        SettingsStore store;
        // Read-only still counts as a successful open; the limit is reported by isReadOnly() and
        // saveProblem().
        EXPECT_TRUE(store.OpenFile(path_));
        EXPECT_TRUE(store.isReadOnly());
        EXPECT_FALSE(store.saveProblem().empty());
        EXPECT_EQ(store.GetInt("TotalScore"), 777);
        store.SetInt("TotalScore", 1);
        store.DeleteKey("ShipInfo");
        EXPECT_EQ(store.GetInt("TotalScore"), 1);
        // A delete must also hide a key that is still in the file, not just drop values held in
        // memory.
        EXPECT_FALSE(store.HasKey("ShipInfo"));
    }
    EXPECT_FALSE(AnythingMovedAside());
    EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(StoreFaultTest, ASecondCopyOfTheGameOpensTheProfileReadOnly) {
    SettingsStore first;
    ASSERT_TRUE(first.OpenFile(path_));
    first.SetInt("TotalScore", 3000);

    SettingsStore second;
    // The first store is still open and holds the file, so the second gets the saved values but
    // may not write.
    EXPECT_TRUE(second.OpenFile(path_));
    EXPECT_TRUE(second.isReadOnly());
    EXPECT_NE(second.saveProblem().find("another copy of the game"), std::string::npos) << second.saveProblem();
    EXPECT_EQ(second.GetInt("TotalScore"), 3000);
    second.SetInt("TotalScore", 10);  // stays in the second copy's memory

    first.SetInt("TotalScore", 3500);
    EXPECT_EQ(first.GetInt("TotalScore"), 3500);
    // Both stores release the file before the third opens it.
    first.OpenInMemory();
    second.OpenInMemory();

    // With the first copy gone, the lock is free again.
    SettingsStore third;
    ASSERT_TRUE(third.OpenFile(path_));
    EXPECT_FALSE(third.isReadOnly());
    // 3500 is the first copy's last value, so the second copy's 10 never reached the file.
    EXPECT_EQ(third.GetInt("TotalScore"), 3500);
    EXPECT_FALSE(AnythingMovedAside());
}

// A child process pays credits into the balance and reports each one once its setter has
// returned; it is killed with SIGKILL at a random moment. Every reported credit must be in
// the file, the balance never goes back, and nothing is ever moved aside.
TEST_F(StoreFaultTest, KillNineInTheMiddleOfPlayLosesNothingCommitted) {
    constexpr int kTrials = 25;
    constexpr int kCredit = 100;
    // The fixed seed repeats the same read counts on each run; the exact instant of each kill
    // still varies.
    std::mt19937 random(1234);
    int balance = 2000;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // No store is open in the parent at this point, which matters because an SQLite connection
        // must not be carried across a fork.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SettingsStore& store = SettingsStore::Instance();
            // The child leaves through _exit, which skips destructors and the rest of the test
            // run; otherwise it could remove the temporary folder the parent still needs.
            if (!store.OpenFile(path_) || store.isReadOnly()) ::_exit(3);
            GameData::TotalCoin(GameData::GetTotalCoin());
            // Runs until the parent kills it. The high score adds a second write per round, so the
            // kill can also land between the two.
            for (int credit = 1;; ++credit) {
                GameData::TotalCoin(GameData::TotalCoin() + kCredit);
                GameData::HighScore(credit);
                const int committed = GameData::TotalCoin();
                // Reported only after the setters have returned. An int is far below the size up
                // to which pipe writes are atomic, so the parent never gets half a number.
                if (::write(pipeFds[1], &committed, sizeof committed) != sizeof committed) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        const int readsBeforeKill = std::uniform_int_distribution<int>(1, 60)(random);
        int lastCommitted = -1;
        int value = 0;
        // The pipe buffers, so the child may be well ahead of these reads. After the kill the rest
        // is drained up to end of file, which comes only because the parent has closed its own
        // writing end.
        for (int n = 0; n < readsBeforeKill && ::read(pipeFds[0], &value, sizeof value) == sizeof value; ++n) {
            lastCommitted = value;
        }
        ::kill(child, SIGKILL);
        while (::read(pipeFds[0], &value, sizeof value) == sizeof value) lastCommitted = value;
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that gave up by itself, with code 3 or 4, fails here instead of passing as a
        // killed one.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with status " << status;
        ASSERT_GT(lastCommitted, 0);

        // Opening writable shows that the dead child's lock is gone. This store closes at the end
        // of the round, so the next child can write.
        SettingsStore store;
        ASSERT_TRUE(store.OpenFile(path_));
        ASSERT_FALSE(store.isReadOnly());
        const int stored = store.GetInt("TotalScore", -1);
        // More than reported is fine: if 2500 was reported and the kill came after the setter for
        // 2600 returned, the file holds 2600. Less would be a lost credit.
        EXPECT_GE(stored, lastCommitted);
        // At least one credit was reported in each round, so the first must end at 2100 or more,
        // and each later one at least 100 above the round before.
        EXPECT_GE(stored, balance + kCredit);
        balance = stored;
    }
    EXPECT_FALSE(AnythingMovedAside());
}
}  // namespace
