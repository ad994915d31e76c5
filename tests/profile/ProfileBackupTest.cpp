// The profile snapshot: its file, the snapshots from outside that are refused or
// clamped, and the restore from a real local HTTP server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/AtomicFile.hpp"
#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "profile/JsonHelper.hpp"
#include "profile/ProfileBackup.hpp"
#include "services/LocalHttpServer.hpp"
#include "support/ProcessState.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// A component without behaviour of its own; the restore test needs one in a scene to run the
// LoadInfor coroutine on.
class Host : public Cloneable<Host> {};

// Gives each test a default profile and a backup folder of its own, and collects the log lines and
// restore notices.
class ProfileBackupTest : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<std::string> log;
    std::vector<std::string> notices;

    void SetUp() override {
        ResetProcessState(1);
        // The process id and test name in the path keep tests that run at the same time out of
        // each other's folder.
        dir = fs::temp_directory_path() / ("starcoop-backup-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        ProfileBackup::SetFolder(dir.string());
        Debug::SetListener([this](Debug::Level, std::string_view line) { log.emplace_back(line); });
        // Fills the default lists of three ships and three bullets, which Seed then changes by
        // index.
        GameData::LoadProfile();
        GameData::OnRestoredNotice = [this](const std::string& title, const std::string& text) {
            notices.push_back(title + " / " + text);
        };
    }
    // The listener captures this fixture, so it is removed first. The backup folder is unset
    // before the directory is deleted, so nothing points at a path that is gone.
    void TearDown() override {
        Debug::SetListener(nullptr);
        ProfileBackup::SetFolder("");
        fs::remove_all(dir);
    }
    // Every stored key with its type and value, as text.
    static std::vector<std::string> Stored() {
        // Two results are compared as a whole, so an added, removed, changed or retyped key shows
        // up as a difference.
        std::vector<std::string> rows;
        for (const SettingsStore::Entry& e : SettingsStore::Instance().Entries()) {
            rows.push_back(e.key + "=" + std::to_string(static_cast<int>(e.type)) + ":" + std::to_string(e.number) +
                           ":" + std::to_string(e.real) + ":" + e.text);
        }
        return rows;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    // A local profile with something to lose: 5000 coins, bullet 1 at level 4, the third ship owned.
    void Seed() {
        GameData::TotalCoin(5000);
        // Index 1 is the record named "Bullet 2". Each list is saved after its change, so the
        // store and the memory agree before a test starts.
        GameData::BulletInfors[1].BulletLevel = 4;
        GameData::SaveBulletInfor();
        GameData::Infors[2].IsBougth = true;
        GameData::SaveSpaceShipInfor();
    }
};

// A remote profile that is behind Seed in some places and ahead in others: fewer coins, Bullet 2
// lower and the third ship not owned, but the second ship owned and Bullet 1 higher. Bullet 4
// exists only here.
const std::string kRemote =
    R"({"TotalScore":3000,"ShipInfor":[{"Name":"Rivet Hawk","IsBougth":true,"CoinPrice":0},)"
    R"({"Name":"Zephyr Moth","IsBougth":true,"CoinPrice":60000},{"Name":"Copper Finch","IsBougth":false,"CoinPrice":120000}],)"
    R"("BulletInfors":[{"BulletName":"Bullet 1","BulletLevel":3},{"BulletName":"Bullet 2","BulletLevel":2},)"
    R"({"BulletName":"Bullet 3","BulletLevel":1},{"BulletName":"Bullet 4","BulletLevel":9}]})";
}  // namespace

TEST_F(ProfileBackupTest, BackupKeepsTheSnapshotFileAndAKilledWriteLeavesThePreviousOne) {
    GameData::TotalCoin(1234);
    GameData::BackupDataToServer();
    const std::string path = ProfileBackup::SnapshotPath();
    EXPECT_EQ(path, (dir / "profile-backup.json").string());
    const auto first = AtomicFile::Read(path, ProfileBackup::kMaxBytes);
    ASSERT_TRUE(first);
    // The backup logs the same text that it writes to the file.
    EXPECT_EQ("Save data: " + *first, log.back());
    EXPECT_TRUE(ProfileBackup::Check(*first, path, nullptr)) << "our own snapshot passes the checks";

    // A writer killed at any moment: the file is always a whole snapshot.
    std::string big = R"({"TotalScore":7,"ShipInfor":[],"BulletInfors":[)";
    // Sixty names of 4000 characters make about 240 KB, so a write takes long enough for a kill to
    // land in the middle. The text still has to fit in kMaxBytes to be read back.
    for (int i = 0; i < 60; ++i) big += R"({"BulletName":")" + std::string(4000, 'b') + R"(","BulletLevel":1},)";
    big += R"({"BulletName":"last","BulletLevel":1}]})";
    // Even rounds rewrite the small snapshot and odd rounds the big one. The wait grows from 5 to
    // 33 ms, so the kill falls at a different point each time.
    for (int round = 0; round < 5; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child writes without end and never leaves this block, so it cannot go on to run the
        // rest of the tests; only the kill ends it.
        if (child == 0) {
            for (;;) AtomicFile::Write(path, round % 2 ? big : *first);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        // SIGKILL cannot be caught, so the writer gets no chance to tidy up. waitpid then makes
        // sure it is gone before the file is read.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const auto text = AtomicFile::Read(path, ProfileBackup::kMaxBytes);
        ASSERT_TRUE(text);
        // Either text is right, since the kill may come before or after the new file takes the old
        // one's place; a mixture or a part is not. EXPECT_TRUE on the comparison keeps 240 KB of
        // text out of a failure message.
        EXPECT_TRUE(*text == *first || *text == big) << "round " << round << ": " << text->size() << " bytes";
    }
    // A stale temporary file from a killed writer does not stop the next write.
    EXPECT_TRUE(AtomicFile::Write(path, *first));
    EXPECT_EQ(AtomicFile::Read(path, ProfileBackup::kMaxBytes), first);
    // A finished write leaves no temporary file behind, even if a killed writer had left one under
    // this name.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(ProfileBackupTest, HostileSnapshotsAreRefusedOrClampedAndRefusalsChangeNothing) {
    Seed();
    // A refused snapshot yields no value and an error. A clamped one is accepted with its numbers
    // cut down to the limits, and the reason is then looked for in the log instead.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // in the refusal, or in the warning when `clamped`
        bool clamped = false;
    };
    // A snapshot from outside must have all its members, unlike the plain record reader, which
    // fills in defaults. Numbers below 0 are refused, while numbers that are too large but fit in
    // 32 bits are clamped.
    const std::vector<Case> cases = {
        {"not JSON", "Load data loi!", "not JSON"},
        {"an array", "[]", "not a JSON object"},
        {"balance a string", R"({"TotalScore":"9000","ShipInfor":[],"BulletInfors":[]})", "\"TotalScore\""},
        {"ships an object", R"({"TotalScore":1,"ShipInfor":{},"BulletInfors":[]})", "\"ShipInfor\""},
        {"owned a number", R"({"TotalScore":1,"ShipInfor":[{"IsBougth":1}],"BulletInfors":[]})", "\"IsBougth\""},
        {"no balance", R"({"ShipInfor":[],"BulletInfors":[]})", "no \"TotalScore\" member"},
        {"no bullets", R"({"TotalScore":1,"ShipInfor":[]})", "no \"BulletInfors\" member"},
        {"balance beyond 32 bits", R"({"TotalScore":99999999999,"ShipInfor":[],"BulletInfors":[]})", "32-bit integer"},
        {"negative coins", R"({"TotalScore":-5,"ShipInfor":[],"BulletInfors":[]})", "below 0"},
        {"negative level", R"({"TotalScore":1,"ShipInfor":[],"BulletInfors":[{"BulletLevel":-1}]})", "below 0"},
        {"negative price", R"({"TotalScore":1,"ShipInfor":[{"CoinPrice":-9}],"BulletInfors":[]})", "below 0"},
        {"too many ships",
         R"({"TotalScore":1,"ShipInfor":[)" +
             [] {
                 // One record plus 64 more makes 65, just over the limit of 64.
                 std::string s = "{}";
                 for (int i = 0; i < 64; ++i) s += ",{}";
                 return s;
             }() +
             R"(],"BulletInfors":[]})",
         "at most 64"},
        {"10 MB", std::string(10u << 20, ' '), "bytes; a snapshot has at most"},
        {"huge balance", R"({"TotalScore":2147483647,"ShipInfor":[],"BulletInfors":[]})", "the balance 2147483647",
         true},
        {"huge level", R"({"TotalScore":0,"ShipInfor":[],"BulletInfors":[{"BulletLevel":2000000000}]})",
         "has the level 2000000000", true},
    };
    // Taken after Seed, so a refused snapshot that wrote even one default or remote value would be
    // noticed.
    const auto before = Stored();
    for (const Case& c : cases) {
        log.clear();
        std::string error;
        const auto snapshot = ProfileBackup::Check(c.text, c.what, &error);
        if (c.clamped) {
            // Clamped cases go through Check alone. Restoring one would change the stored profile,
            // and the comparison with before would no longer hold.
            ASSERT_TRUE(snapshot) << c.what << ": " << error;
            EXPECT_LE(snapshot->TotalScore, ProfileBackup::kMaxBalance);
            for (const BulletInfor& b : snapshot->BulletInfors)
                EXPECT_LE(b.BulletLevel, ProfileBackup::kMaxBulletLevel);
            ASSERT_FALSE(log.empty()) << c.what;
            EXPECT_NE(log.back().find(c.reason), std::string::npos) << c.what << ": " << log.back();
            continue;
        }
        EXPECT_FALSE(snapshot) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The same text goes through Restore as well, to show that the refusal comes before
        // anything is written.
        EXPECT_FALSE(ProfileBackup::Restore(c.text, c.what, &error)) << c.what;
        EXPECT_EQ(Stored(), before) << c.what << ": a refused snapshot changes nothing stored";
    }
    // Restore itself raises no notice on a refusal; the failure notice in the next test comes by
    // way of LoadInfor.
    EXPECT_TRUE(notices.empty());
}

TEST_F(ProfileBackupTest, RestoreFromTheServerMergesWithoutLoweringAnything) {
    Seed();
    LocalHttpServer server;
    server.Serve("/account/quorra/p1", {kRemote});
    server.Serve("/account/quorra/rich", {R"({"TotalScore":9000,"ShipInfor":[],"BulletInfors":[]})"});
    server.Serve("/account/quorra/broken", {R"({"TotalScore":-1,"ShipInfor":[],"BulletInfors":[]})"});
    // The answer comes after 2.5 s, later than the limit of 1 passed to LoadInfor below, so this
    // request has to fail even though its content is good.
    server.Serve("/account/quorra/slow", {kRemote, 200, 2500ms});
    Scene scene;
    Host& host = scene.CreateAwakeObject("host").AddComponent<Host>();
    auto restore = [&](const std::string& path) {
        log.clear();
        notices.clear();
        Coroutine task = host.StartCoroutine(GameData::LoadInfor(server.Url(path), 1));
        // The limit is measured in real time, so a restore that never finishes fails the test
        // after 8 s and does not hang it.
        const auto end = std::chrono::steady_clock::now() + 8s;
        while (host.IsRunning(task) && std::chrono::steady_clock::now() < end) {
            // Each Tick lets the coroutine go on by one frame. The short sleep gives the server
            // real time to answer, since ticking the scene passes no real time by itself.
            scene.Tick(1.0f / 60);
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_FALSE(host.IsRunning(task)) << path;
    };

    restore("/account/quorra/p1");
    EXPECT_TRUE(Logged("Load data thanh cong! " + kRemote));
    EXPECT_EQ(GameData::TotalCoin(), 5000) << "a lower remote balance keeps ours";
    EXPECT_EQ(GameData::BulletInfors, (std::vector<BulletInfor>{{"Bullet 1", 3}, {"Bullet 2", 4}, {"Bullet 3", 1}}))
        << "levels only raised, for kinds both lists have";
    EXPECT_EQ(GameData::Infors[1].IsBougth, true) << "the remote ship list is taken";
    EXPECT_EQ(GameData::Infors[2].IsBougth, true) << "a ship owned here stays owned";
    // The merged lists have to be in the store too, not just in memory.
    EXPECT_EQ(SettingsStore::Instance().GetString("BulletInfor"), JsonHelper::ToJson(GameData::BulletInfors));
    EXPECT_EQ(SettingsStore::Instance().GetString("ShipInfo"), JsonHelper::ToJson(GameData::Infors));
    EXPECT_EQ(notices, std::vector<std::string>{"Data is restored. / Please restart to apply!"});

    // The empty lists in this snapshot must not clear the local ones; only the balance rises, from
    // 5000 to 9000.
    restore("/account/quorra/rich");
    EXPECT_EQ(GameData::TotalCoin(), 9000);
    EXPECT_EQ(SettingsStore::Instance().GetInt("TotalScore"), 9000);

    // Read again here, because the two restores above changed the stored profile.
    const auto before = Stored();
    // Three ways to fail: a path the server does not have, an answer that comes too late, and a
    // balance of -1 that the checks refuse. The player sees the same notice for each.
    for (const char* path : {"/account/quorra/none", "/account/quorra/slow", "/account/quorra/broken"}) {
        restore(path);
        EXPECT_EQ(Stored(), before) << path;
        EXPECT_EQ(notices, std::vector<std::string>{"Data is not restored. / The backup could not be read."}) << path;
    }
    // restore clears the log on every call, so the missing path is requested once more to look at
    // its own log line.
    restore("/account/quorra/none");
    EXPECT_TRUE(Logged("Load data loi!"));
}
