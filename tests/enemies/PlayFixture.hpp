/*
 * Builds a playable scene from code for each test and gives the tests a clock to drive it with.
 * SetUp creates the objects in order of need, with templates before the manager and director that
 * refer to them, and fills in each component's references before waking it. Code under test finds
 * the ship and level loader through static Instance pointers, which TearDown clears again. Time
 * moves only when a test calls Tick, Seconds or TickUntil. A derived fixture must run this SetUp
 * before its own and this TearDown after its own.
 */
#pragma once

// A small play scene built by hand: camera, squadron manager with item
// templates, game manager with a wave banner, meteorite holder, ship, and a
// wave director with chicken templates of every kind. Level files go to a
// temporary data folder.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bosses/DVBoss.hpp"
#include "enemies/Chicken.hpp"
#include "enemies/ChickenKinds.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "enemies/DVChickenSpace.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/GameLoad.hpp"
#include "level/PathRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "player/ItemKinds.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/DailyQuestStatistic.hpp"
#include "profile/GameData.hpp"
#include "support/LogCapture.hpp"
#include "support/ProcessState.hpp"
#include "support/TempDir.hpp"
#include "support/TickUntil.hpp"

namespace play {

// The fixed frame step. Seconds multiplies by 60 on its own, so the two must change together.
constexpr float kTick = 1.0f / 60;

class PlayFixture : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the log capture and the temporary folder.
    Scene scene;
    support::TempDir data{"starcoop-play"};
    // Initialised from data, so it must stay declared after it.
    std::filesystem::path dataDir = data.path();
    std::string previousDataDir;
    support::LogCapture log{support::LogCapture::Keep::Errors};
    // An alias of the captured list, not a copy: errors.clear() empties the capture itself. It
    // must stay declared after log.
    std::vector<std::string>& errors = log.lines;

    GameObject* templates = nullptr;  // inactive holder of every template
    // The index is the kind number used throughout the tests. Kinds 0 to 5 are Chicken1 to
    // Chicken6, 6 is the space chicken, and from 7 on the index equals the class number, so kind 9
    // is Chicken9 but kind 3 is Chicken4.
    std::array<Chicken*, 13> chickenTemplates{};
    DVChickenManager* manager = nullptr;
    DVGameManager* gameManager = nullptr;
    Text* banner = nullptr;
    Button* rocketButton = nullptr;
    GameLoad* gameLoad = nullptr;
    DVPlayerController* ship = nullptr;
    DVLoadMap* director = nullptr;

    void SetUp() override {
        // Process-wide state is reset before anything is built, so the statics set below are not
        // wiped again.
        ResetProcessState(20240607);
        GameData::CurrentMap(1);

        // Read before the switch below, because TearDown needs the old folder to restore it.
        previousDataDir = Resources::dataDirectory();
        // An output file stream does not create folders; without this one WriteLevel would fail
        // silently.
        std::filesystem::create_directories(dataDir / "Maps");
        Resources::SetDataDirectory(dataDir.string());

        // The camera is in place before the manager wakes, whose LMinX, LMaxX and LMinY limits are
        // expected to match the camera's view.
        GameObject& camera = scene.CreateAwakeObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();

        templates = &scene.CreateObject("templates");
        // Everything below this holder is inactive in the hierarchy even when its own flag is on.
        // A copy becomes live only under an active parent.
        templates->SetActive(false);
        BuildChickenTemplates();
        GameObject& managerObject = scene.CreateObject("DVChickenManager");
        manager = &managerObject.AddComponent<DVChickenManager>();
        manager->ChickenSkins = {"white", "brown", "red"};
        manager->goTrung = &ItemTemplate<Trung>("Trung", TypeItem::Trung);
        manager->goDuiGa = &ItemTemplate<DuiGa>("DuiGa", TypeItem::DuiGa);
        manager->goShit = &ItemTemplate<Shit>("Shit", TypeItem::Shit);
        manager->goBonus = &ItemTemplate<bonusbullet>("bonusbullet", TypeItem::BonusBullet);
        manager->goGold = &ItemTemplate<CoinGold>("CoinGold", TypeItem::Gold);
        manager->goSilver = &ItemTemplate<CoinSilver>("CoinSilver", TypeItem::Silver);
        manager->goThitGa1 = &ItemTemplate<ThitGa1>("ThitGa1", TypeItem::ThitGa1);
        manager->goThitGa2 = &ItemTemplate<ThitGa2>("ThitGa2", TypeItem::ThitGa2);
        manager->goBulletSpace = &ItemTemplate<BulletSpace>("BulletSpace", TypeItem::BulletSpace);
        manager->goBulletChicken9 = &ItemTemplate<BulletChicken9>("BulletChicken9", TypeItem::BulletChicken9);
        manager->goHamberger = &ItemTemplate<Hamberger>("Hamberger", TypeItem::Hamberger);
        GameObject& bossTemplate = scene.CreateObject("DVBoss", templates);
        bossTemplate.AddComponent<DVBoss>();
        // Woken once all the templates above are attached. A template added later has to be woken
        // by itself, as GameControllerTest does with its fireworks.
        scene.Awaken(*templates);
        scene.Awaken(managerObject);

        GameObject& gm = scene.CreateObject("DVGameManager");
        gameManager = &gm.AddComponent<DVGameManager>();
        // Banner and button are children of the game manager and assigned before it wakes.
        GameObject& bannerObject = scene.CreateObject("TxtWave", &gm);
        banner = &bannerObject.AddComponent<Text>();
        gameManager->TxtWave = banner;
        GameObject& buttonObject = scene.CreateObject("btnRocket", &gm);
        rocketButton = &buttonObject.AddComponent<Button>();
        gameManager->btnRocket = rocketButton;
        scene.Awaken(gm);

        GameObject& load = scene.CreateObject("GameLoad");
        gameLoad = &load.AddComponent<GameLoad>();
        gameLoad->ThienThanchSpawn = &scene.CreateObject("ThienThanchSpawn", &load);
        GameLoad::Instance = gameLoad;
        scene.Awaken(load);

        GameObject& shipObject = scene.CreateAwakeObject("Player");
        ship = &shipObject.AddComponent<DVPlayerController>();
        // The dive test measures against this height: a chicken in formation at y 2 has to come
        // down below -3.
        shipObject.transform().SetPosition({0, -4, 0});
        DVPlayerController::Instance = ship;

        GameObject& directorObject = scene.CreateObject("DVLoadMap");
        director = &directorObject.AddComponent<DVLoadMap>();
        // listChicken and arrChicken are filled in the same order, so an index means the same kind
        // in both.
        director->listChicken.assign(chickenTemplates.begin(), chickenTemplates.end());
        for (Chicken* c : chickenTemplates) director->arrChicken.push_back(&c->gameObject());
        // With a single entry, 0 is the only boss index a level can use here.
        director->arrBoss = {&bossTemplate};
        scene.Awaken(directorObject);
    }

    // The scene is still alive at this point, because members are destroyed after TearDown. The
    // static pointers are thus cleared before their objects go away.
    void TearDown() override {
        Resources::SetDataDirectory(previousDataDir);
        DVPlayerController::Instance = nullptr;
        GameLoad::Instance = nullptr;
        ResetProcessState();
    }

    // The file name has no extension: level 3 goes to Maps/Map3. An existing file is replaced,
    // binary mode keeps line ends as given, and the temporary stream closes at the end of the
    // statement, so the level can be loaded right after the call.
    void WriteLevel(int n, const std::string& text) {
        std::ofstream(dataDir / "Maps" / ("Map" + std::to_string(n)), std::ios::binary) << text;
    }

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Tick(kTick);
    }
    // Ticks `seconds` of real time (game time at time scale 1).
    void Seconds(float seconds) { Tick(static_cast<int>(seconds * 60 + 0.5f)); }
    // Ticks until `done` holds, at most `limit` seconds; false if it never did.
    template <class Pred>
    bool TickUntil(Pred done, float limit = 60) {
        // The namespace is needed, since the plain name would find this member and not the helper.
        return support::TickUntil(scene, done, limit);
    }

    // The active chickens under the director, in child order.
    std::vector<DVChicken*> LiveChickens() const {
        // Only direct children of the director are looked at, so a spawned chicken placed
        // elsewhere is missing until a test reparents it. One that was shot down stays in the list
        // for about a second, until it is parked.
        std::vector<DVChicken*> out;
        for (Transform* child : director->transform().children()) {
            if (!child->gameObject().activeInHierarchy()) continue;
            if (auto* c = child->gameObject().GetComponent<DVChicken>()) out.push_back(c);
        }
        return out;
    }
    // Shoots every live chicken down.
    void KillAll() {
        // The loop runs over a copied list, so hits may change the director's children. A chicken
        // outside the camera rectangle takes no damage and survives this.
        for (DVChicken* c : LiveChickens()) c->OnHit(1000);
    }

    // A chicken copy of `kind`, active, as a wave would take it.
    DVChicken& SpawnChicken(int kind) { return *chickenTemplates[static_cast<std::size_t>(kind)]->Spawn()->DvChicken; }

private:
    // Builds one template: the Chicken adaptor that spawns copies, the Kind component whose pool
    // the copies park in, and the behaviour with its body.
    template <class Kind>
    void AddChickenTemplate(int kind, TypeChicken type) {
        // The name uses kind + 1, so from kind 6 on it differs from the class: kind 7 holds
        // Chicken7 but is named Chicken8.
        GameObject& o = scene.CreateObject("Chicken" + std::to_string(kind + 1), templates);
        o.tag = "Enemy";
        Chicken& adaptor = o.AddComponent<Chicken>();
        o.AddComponent<Kind>();
        // Kind 6 gets the derived space behaviour; the pointer to the base type lets the lines
        // below treat both alike.
        DVChicken* c = kind == 6 ? &o.AddComponent<DVChickenSpace>() : &o.AddComponent<DVChicken>();
        c->typeChicken = type;
        // Each kind has its own score, so a test can tell whose was added: 100 for kind 0, 111 for
        // kind 11.
        c->Score = 100 + kind;
        c->typeItem = TypeItem::Trung;
        // The body is a separate child because hits bob and hide it while the root keeps its place
        // in the formation.
        GameObject& body = scene.CreateObject("body", &o);
        c->skAni = &body.AddComponent<SkeletonAnimation>();
        chickenTemplates[static_cast<std::size_t>(kind)] = &adaptor;
    }

    void BuildChickenTemplates() {
        AddChickenTemplate<Chicken1>(0, TypeChicken::Chicken1);
        AddChickenTemplate<Chicken2>(1, TypeChicken::Chicken2);
        AddChickenTemplate<Chicken3>(2, TypeChicken::Chicken3);
        AddChickenTemplate<Chicken4>(3, TypeChicken::Chicken4);
        AddChickenTemplate<Chicken5>(4, TypeChicken::Chicken5);
        AddChickenTemplate<Chicken6>(5, TypeChicken::Chicken6);
        AddChickenTemplate<SpaceChicken>(6, TypeChicken::SpaceChicken);
        AddChickenTemplate<Chicken7>(7, TypeChicken::Chicken7);
        AddChickenTemplate<Chicken8>(8, TypeChicken::Chicken8);
        AddChickenTemplate<Chicken9>(9, TypeChicken::Chicken9);
        AddChickenTemplate<Chicken10>(10, TypeChicken::Chicken10);
        // The one kind here whose type is not named after its class; the loot test relies on it
        // for the shield chicken.
        AddChickenTemplate<Chicken11>(11, TypeChicken::ThanhChan);
        AddChickenTemplate<Chicken12>(12, TypeChicken::Chicken12);
    }

    // Makes an item template with its type already set, so each spawned copy can be told apart by
    // typeItem. The caller stores its address in the manager.
    template <class Kind>
    DVItem& ItemTemplate(const char* name, TypeItem type) {
        GameObject& o = scene.CreateObject(name, templates);
        DVItem& item = o.AddComponent<DVItem>();
        item.typeItem = type;
        o.AddComponent<Kind>();
        return item;
    }
};

}  // namespace play
