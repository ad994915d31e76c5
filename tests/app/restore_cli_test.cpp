// starcoop --restore FILE_OR_URL: merges without a window, prints the changes, exit 0 or 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "services/LocalHttpServer.hpp"

namespace fs = std::filesystem;

namespace {
// Runs the built program as a child process. The profile lies under dir and lasts for the whole
// test, so each Restore merges into what the one before left.
class RestoreCli : public ::testing::Test {
protected:
    fs::path dir;
    std::string out;

    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("starcoop-restore-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Restore(const std::string& source) {
        const fs::path log = dir / "out.txt";
        std::ostringstream cmd;
        // 2>&1 comes after the redirection to the log, so the error output lands in the log too.
        cmd << STARCOOP_BINARY << " --data " << STARCOOP_SOURCE_DIR << " --profile " << (dir / "profile").string()
            << " --restore '" << source << "' > " << log.string() << " 2>&1";
        const int status = std::system(cmd.str().c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        out = text.str();
        // system returns a wait status, not the exit code. A program ended by a signal gives -1,
        // which no expected code equals.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    bool Has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

// TotalScore is what the program prints as coins. Bullets are printed by index from 0, so "Bullet
// 2" is bullet 1; "Bullet 1" is already at level 1 in the profile and brings no change.
const std::string kSnapshot =
    R"({"TotalScore":7000,"ShipInfor":[{"Name":"Rivet Hawk","IsBougth":true,"CoinPrice":0},)"
    R"({"Name":"Zephyr Moth","IsBougth":true,"CoinPrice":60000}],)"
    R"("BulletInfors":[{"BulletName":"Bullet 1","BulletLevel":1},{"BulletName":"Bullet 2","BulletLevel":3}]})";
}  // namespace

TEST_F(RestoreCli, MergesAFileOrAnAddressAndRefusesABadSnapshot) {
    ASSERT_EQ(Restore(Write("good.json", kSnapshot)), 0) << out;
    EXPECT_TRUE(Has("coins: 2000 -> 7000")) << out;
    EXPECT_TRUE(Has("bullet 1 \"Bullet 2\": level 1 -> 3")) << out;
    EXPECT_TRUE(Has("ship 1 \"Zephyr Moth\": now owned")) << out;

    // The profile already holds the 7000 coins, the ship and level 3, so merging the same snapshot
    // again finds nothing to do.
    ASSERT_EQ(Restore(Write("good.json", kSnapshot)), 0) << out;
    EXPECT_TRUE(Has("nothing changed")) << out;

    EXPECT_EQ(Restore(Write("bad.json", R"({"TotalScore":-3,"ShipInfor":[],"BulletInfors":[]})")), 1);
    EXPECT_TRUE(Has("the snapshot is refused: its balance \"TotalScore\" is -3, below 0; nothing changed")) << out;
    EXPECT_EQ(Restore((dir / "absent.json").string()), 1);
    EXPECT_TRUE(Has("does not exist; nothing changed")) << out;
    EXPECT_EQ(Restore("file:///etc/hostname"), 1);

    LocalHttpServer server;
    server.Serve("/account/quorra/p1",
                 {R"({"TotalScore":9000,"ShipInfor":[],"BulletInfors":[{"BulletName":"Bullet 1","BulletLevel":4}]})"});
    // Starts from 7000 coins and level 1: the refused sources in between left the profile as the
    // first merge made it.
    ASSERT_EQ(Restore(server.Url("/account/quorra/p1")), 0) << out;
    EXPECT_TRUE(Has("coins: 7000 -> 9000")) << out;
    EXPECT_TRUE(Has("bullet 0 \"Bullet 1\": level 1 -> 4")) << out;
    EXPECT_EQ(Restore(server.Url("/account/quorra/nobody")), 1);
    EXPECT_TRUE(Has("could not be fetched: HTTP 404; nothing changed")) << out;
}
