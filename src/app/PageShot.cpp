#include "app/PageShot.hpp"

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/Options.hpp"
#include "frontend/PageManager.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/GameWindow.hpp"
#include "platform/app/SceneRegistry.hpp"
#include "platform/clock/DateTime.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "scene/PageShots.hpp"
#include "scene/Scenes.hpp"

int RunPageShot(const Options& o, std::ostream& err) {
    const PageShot* shot = FindPageShot(o.page);
    if (!shot) {
        err << "--page: unknown page \"" << o.page << "\"; known pages: " << PageShotNames() << '\n';
        return 2;
    }
    if (o.screenshot.empty()) {
        err << "--page needs --screenshot FILE\n";
        return 2;
    }
    if (o.profileDir.empty()) {
        SettingsStore::Instance().OpenInMemory();
    } else {
        std::error_code ec;
        std::filesystem::create_directories(o.profileDir, ec);
        SettingsStore::Instance().OpenFile(SettingsStore::FilePathIn(o.profileDir));
    }
    // The daily thank-you popup would cover every page; it has a name of its own.
    if (std::string_view(shot->name) != "thanks") {
        SettingsStore::Instance().SetString(PageManager::kThankTimeKey, DateTime::Now().ToShortDateString());
    }
    Random::InitState(o.seedGiven ? o.seed : 1);
    if (o.level) GameData::CurrentMap(*o.level);  // the level of the "start" popup

    // The renderer comes first: the screens of a run draw frames while it is played,
    // so that the ship's snapshot of play has a picture to take.
    std::unique_ptr<Graphics> graphics = Graphics::CreateOffscreen(540, 960);
    if (!graphics) return 1;
    Scene scene;
    RegisterScenes();
    if (!SceneRegistry::Build("Main", scene)) return 1;
    scene.Tick(Application::kTickSeconds);  // the first frame: the home page is current
    scene.EndOfFrame();
    shot->open(scene);
    const double at = o.atGiven ? o.screenshotAt : shot->at;
    return GameWindow::RenderOffscreen(scene, *graphics, o.screenshot, at) ? 0 : 1;
}
