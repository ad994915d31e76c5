// The settings group's restore button: a confirmation, then a restore from the
// backup server or the snapshot file, with the toast.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "frontend/FrontEndFixture.hpp"
#include "frontend/GroupSetting.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/PopupRestore.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/io/AtomicFile.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "profile/ProfileBackup.hpp"
#include "services/LocalHttpServer.hpp"
#include "services/NotificationManager.hpp"
#include "services/ServiceSettings.hpp"

namespace fs = std::filesystem;

namespace {
// Holds less than a full profile, two ships and one bullet, so that a restore has to merge it. The
// keys, IsBougth included, must keep the spelling the profile reads.
const char* kSnapshot = R"({"TotalScore":8000,"ShipInfor":[{"Name":"Rivet Hawk","IsBougth":true,"CoinPrice":0},)"
                        R"({"Name":"Zephyr Moth","IsBougth":true,"CoinPrice":60000}],)"
                        R"("BulletInfors":[{"BulletName":"Bullet 1","BulletLevel":5}]})";

class RestorePopup : public FrontEndFixture {
protected:
    fs::path dir;

    void SetUp() override {
        FrontEndFixture::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("starcoop-restore-ui-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ProfileBackup::SetFolder(dir.string());
        // Today's thank-you popup is already seen: nothing covers the home page.
        SettingsStore::Instance().SetString(PageManager::kThankTimeKey, DateTime::Now().ToShortDateString());
        scene.Tick(1.0f / 60);
        Time::timeScale = 0;  // menus move on real time
        Seconds(1.5f);        // the home page has slid in
    }
    void TearDown() override {
        // Service settings and backup folder are static and would leak into the next test. The
        // folder setting is dropped before the directory itself is deleted.
        ServiceSettings::Current() = {};
        ProfileBackup::SetFolder("");
        fs::remove_all(dir);
        FrontEndFixture::TearDown();
    }
    RectTransform& Rect(GameObject& o) { return *o.GetComponent<RectTransform>(); }

    // Opens the settings, presses restore, checks the question, answers yes.
    void RestoreWithTheButton() {
        GroupSetting& group = *fe.home->GroupSetting;
        // The button toggles the group. A test that restores twice finds it open the second time,
        // and another press would fold it away together with the restore button.
        if (!group.Group->activeSelf()) fe.home->OnButtonSettingClick();
        Seconds(0.5f);
        Click(Rect(group.ButtonRestore->gameObject()));
        Seconds(0.5f);
        ASSERT_TRUE(fe.restore->gameObject().activeSelf()) << "the button asks first";
        Transform* yes = fe.restore->transform().Find("Panel/ButtonYes");
        ASSERT_TRUE(yes);
        Click(Rect(yes->gameObject()));
        // Long enough for the popup to fade out and for a restore from the file to finish; one
        // from the server may need longer.
        Seconds(1);
        EXPECT_FALSE(fe.restore->gameObject().activeSelf());
    }
    std::string Toast() const { return fe.toasts->TxtContent->text; }
};
}  // namespace

TEST_F(RestorePopup, RestoresTheSnapshotFileWithTheToast) {
    // There is no file yet, so the first round must fail with its own toast and leave the starting
    // balance of 2000.
    RestoreWithTheButton();
    EXPECT_EQ(Toast(), NotificationManager::Format("Data is not restored.", "There is no backup on this device yet."));
    EXPECT_EQ(GameData::TotalCoin(), 2000);

    ASSERT_TRUE(AtomicFile::Write(ProfileBackup::SnapshotPath(), kSnapshot));
    // The question names the source the data would come from, here the device, as no server is
    // set.
    EXPECT_NE(fe.restore->TxtContent->text.find("on this device"), std::string::npos);
    RestoreWithTheButton();
    EXPECT_EQ(Toast(), NotificationManager::Format("Data is restored.", "Please restart to apply!"));
    EXPECT_EQ(GameData::TotalCoin(), 8000);
    EXPECT_EQ(GameData::BulletInfors[0].BulletLevel, 5);
    EXPECT_TRUE(GameData::Infors[1].IsBougth);
    // The snapshot lists two ships and the profile has three: the first two are updated and the
    // third stays.
    EXPECT_EQ(GameData::Infors.size(), 3u) << "ships beyond the snapshot's list are kept";

    // No on the question leaves everything as it is.
    GameData::TotalCoin(100);
    fe.restore->ShowPage();
    fe.restore->OnButtonNoClick();
    // The snapshot with 8000 coins is still on disk, so a restore that ran in spite of the No
    // would change the 100.
    EXPECT_EQ(GameData::TotalCoin(), 100);
}

TEST_F(RestorePopup, RestoresFromTheBackupServerWhenOneIsSet) {
    LocalHttpServer server;
    server.Serve("/account/quorra/p7", {kSnapshot});
    // The player's name is put straight after the link, so the link needs its closing slash to
    // reach /account/quorra/p7.
    ServiceSettings::Current().BackupLink = server.Url("/account/quorra/");
    ServiceSettings::Current().BackupPlayer = "p7";
    RestoreWithTheButton();
    // The answer arrives in real time, not in game frames, so each tick is followed by a sleep of
    // 1 ms. The loop ends as soon as the balance changes; after 2000 rounds it gives up and the
    // check below fails.
    for (int i = 0; i < 2000 && GameData::TotalCoin() != 8000; ++i) {
        scene.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(GameData::TotalCoin(), 8000);
    EXPECT_EQ(Toast(), NotificationManager::Format("Data is restored.", "Please restart to apply!"));
    // With a link set, the question names the server and no longer the device.
    EXPECT_NE(fe.restore->TxtContent->text.find("backup server"), std::string::npos);
}
