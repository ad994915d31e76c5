/*
 * Runs a level from its text file to its last enemy. Init resets the level state and has
 * LoadFullMap parse the file into listInfoMap; LoadWave then copies one wave at a time into
 * infoMap and spawns its entries from pooled templates. CheckTurn waits until isDone is set and no
 * enemy is active, then raises currentWave and calls LoadWave again, which declares the win once
 * the waves run out; a boss wave ends the level in CheckTurn itself. Chickens must hang below this
 * object and meteorites below GameLoad's holder, because the wave check and the target list search
 * there.
 */
#include "level/DVLoadMap.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "bosses/DVBoss.hpp"
#include "bosses/DVBoss2.hpp"
#include "bosses/DVBoss3.hpp"
#include "bosses/DVBoss5.hpp"
#include "bosses/DVBoss6.hpp"
#include "bosses/DVBulletBoss.hpp"
#include "endless/EndLessMode.hpp"
#include "enemies/Chicken.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "enemies/DVChickenSpace.hpp"
#include "enemies/DVThienThach.hpp"
#include "enemies/ThienThachKinds.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/SoundController.hpp"
#include "level/BackgroundScroll.hpp"
#include "level/BossWarning.hpp"
#include "level/DVGameManager.hpp"
#include "level/GameLoad.hpp"
#include "level/GameTag.hpp"
#include "level/LevelFile.hpp"
#include "level/LoadingManager.hpp"
#include "level/PathRegistry.hpp"
#include "level/PoolPrefill.hpp"
#include "level/TutorialScript.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/HeapPolicy.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Messages.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/GameData.hpp"

namespace {
// An active object with a T below `root` (root itself not counted).
template <class T>
bool HasActiveBelow(const GameObject& root) {
    for (const Transform* child : root.transform().children()) {
        const GameObject& o = child->gameObject();
        // Nothing below an inactive object can be active in the hierarchy, so its whole subtree is
        // skipped; a parked copy costs one test.
        if (!o.activeInHierarchy()) continue;
        if (o.GetComponent<T>() || HasActiveBelow<T>(o)) return true;
    }
    return false;
}

// The search is asked of the children one by one, so that a T on `root` itself is not collected.
template <class T>
void CollectActiveBelow(const GameObject& root, std::vector<T*>& out) {
    for (const Transform* child : root.transform().children()) child->gameObject().GetComponentsInChildren(out);
}

// Null when there is no GameLoad or it has no holder, so callers test the result before using it.
GameObject* MeteoriteHolder() { return GameLoad::Instance ? GameLoad::Instance->ThienThanchSpawn : nullptr; }

// The result is a view into the argument and lasts no longer than the text behind it.
std::string_view Trim(std::string_view s) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && space(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && space(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The most points of a computed flight path (FlightPath).
constexpr std::size_t kFlightPoints = 7;

// Looks up the concrete kind on the template, because spawning goes through that class, and
// returns the common DVThienThach component of the new object. Null when the template is missing
// or is of another kind.
template <class Kind>
DVThienThach* SpawnRock(GameObject* tpl) {
    Kind* kind = tpl ? tpl->GetComponent<Kind>() : nullptr;
    return kind ? kind->Spawn().gameObject().template GetComponent<DVThienThach>() : nullptr;
}

// Returns the boss as a plain Component, so LoadBoss can handle the different boss classes alike
// and drive them by messages.
template <class Boss>
Component* SpawnBoss(GameObject* tpl) {
    Boss* boss = tpl ? tpl->GetComponent<Boss>() : nullptr;
    return boss ? &boss->Spawn() : nullptr;
}
}  // namespace

// --- Creation ------------------------------------------------------------------

void DVLoadMap::Awake() {
    Instance = this;
    PreInit();
}

void DVLoadMap::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // The sway runs on the scene's scheduler and not through StartCoroutine, so it is stopped by
    // hand; it would otherwise go on moving a transform that is being destroyed.
    scene().tasks().Stop(sway_);
}

void DVLoadMap::PreInit() {
    // A copy that is not active yet (an inactive template, or the director
    // itself not live yet) is as good as parked: Spawn copies it when its pool is empty.
    for (Chicken*& tpl : listChicken) {
        if (!tpl) continue;
        Chicken& copy = scene().Instantiate(*tpl, &gameObject());
        // The list entry is replaced by the copy, so later spawns go through this object's own
        // template and the one handed in stays untouched.
        tpl = &copy;
        if (copy.gameObject().activeInHierarchy()) {
            copy.Recyle();
        } else {
            copy.gameObject().SetActive(false);
        }
    }
    for (DVBulletBoss*& tpl : DvBulletBoss) {
        if (!tpl) continue;
        DVBulletBoss& copy = scene().Instantiate(*tpl, &gameObject());
        tpl = &copy;
        if (copy.gameObject().activeInHierarchy()) {
            for (std::size_t i = 0; i < copy.OnRecyle.size(); ++i) copy.OnRecyle[i]();
        } else {
            copy.gameObject().SetActive(false);
        }
    }
}

void DVLoadMap::UpdateReference() {
    listChicken.clear();
    // An empty slot stays in the list as a null, because GetChicken uses the index as the kind
    // number; dropping it would shift the kinds after it.
    for (GameObject* o : arrChicken) listChicken.push_back(o ? o->GetComponent<Chicken>() : nullptr);
}

// --- Level start ----------------------------------------------------------------

void DVLoadMap::StartGame() {
    if (PageManager::Instance && PageManager::Instance->TutorialScript) {
        TutorialScript& tutorial = *PageManager::Instance->TutorialScript;
        // The tutorial belongs to Arcade level 1. A start of another level closes it if it is
        // still open from before.
        if (GameData::PlayMode == PlayModes::Arcade && GameData::CurrentMap() == 1) {
            tutorial.ShowPage();
        } else if (tutorial.gameObject().activeSelf()) {
            tutorial.HidePage();
        }
    }
    Time::timeScale = 1;
    // Waiting also makes a BossWarning left over from the last run hide itself.
    DVGameManager::stateGame = StateGame::Waiting;
    if (BackgroundScroll::Instance) BackgroundScroll::Instance->Speed = 30;
    LoadingManager* loading = DVGameManager::Instance ? DVGameManager::Instance->loadingManager : nullptr;
    if (loading) {
        loading->RunLoading([this] { LoadNewGame(); });
    } else {
        LoadNewGame();  // no loading screen to wait for
    }
    if (DVPlayerController::Instance && DVPlayerController::Instance->btnRocket) {
        DVPlayerController::Instance->btnRocket->gameObject().SetActive(false);
    }
    GameData::TimePlay(0);
}

void DVLoadMap::LoadNewGame() {
    GameData::Score(0);
    GameData::Coin(0);
    if (GameObject* holder = MeteoriteHolder()) {
        // EnemiesLeft counts active meteorites in the holder, so one left from the last run would
        // keep the first wave from ending.
        for (Transform* child : holder->transform().children()) child->gameObject().SetActive(false);
    }
    // Replaces the scale of 1 that StartGame set for the time of the loading screen.
    Time::timeScale = GameData::DefaultTime;
}

void DVLoadMap::RunGame() {
    if (GameData::PlayMode == PlayModes::Endless) {
        LoadEndlessMode();
    } else {
        LoadArcadeMode();
    }
}

void DVLoadMap::LoadArcadeMode() {
    Text* banner = DVGameManager::Instance ? DVGameManager::Instance->TxtWave : nullptr;
    if (banner && !banner->gameObject().activeSelf()) {
        banner->gameObject().SetActive(true);
        // At scale 0 the newly activated banner does not flash its old text; SetInfoWave sets the
        // text and pops it in.
        banner->transform().localScale = Vector3::zero();
    }
    // The tasks of the last level go first. One still waiting out its delay would otherwise spawn
    // into the new level or set isDone for it.
    StopAllCoroutines();
    Init();
    // A level that did not load starts no attacks and shows no level name.
    if (!levelLoadError.empty()) return;
    if (DVChickenManager::Instance) DVChickenManager::Instance->StartAttack();
    if (GamePage::Instance && GamePage::Instance->TxtLevel) {
        Text* level = GamePage::Instance->TxtLevel;
        level->gameObject().SetActive(true);
        level->text = "LEVEL " + std::to_string(GameData::CurrentMap());
    }
}

void DVLoadMap::LoadEndlessMode() {
    // Goes up by one at each Endless start, so it counts runs and not seconds.
    AchievementStatistic::TimeEndless(AchievementStatistic::TimeEndless() + 1);
    if (DVGameManager::Instance && DVGameManager::Instance->TxtWave) {
        DVGameManager::Instance->TxtWave->gameObject().SetActive(false);
    }
    PoolPrefill::ForLevel(*this, true);
    if (EndLessMode::Instance) EndLessMode::Instance->StartGame();
    SpawnItemPrePlay();
    LetLastLevelGo();
}

void DVLoadMap::Init() {
    clsBoss = nullptr;
    // LoadLevelText writes idBoss just when the file names a boss. Without this reset a level with
    // no boss would inherit the one of the level before.
    idBoss = -1;
    SettingsStore& store = SettingsStore::Instance();
    if (!store.HasKey(GameTag::map)) store.SetInt(GameTag::map, 22);
    listInfoMap.clear();
    countWave = 1;
    currentWave = 1;
    isDone = false;
    Tweens::Kill(transform());
    Move(true);
    // The boosts are spent only on a level that is played.
    if (!LoadFullMap()) return;
    SpawnItemPrePlay();
    LetLastLevelGo();
}

void DVLoadMap::LetLastLevelGo() {
    // Loading built this level's pools and freed the last one's objects: hand
    // the holes back. The art drawn before (the last level's, the menus', the
    // result popup's) lets go of its textures; what this level draws
    // rasterises again on its first frame.
    if (Graphics* graphics = Graphics::current()) Sprite::ReleaseRasters(*graphics);
    HeapPolicy::ReturnFreePages();
}

void DVLoadMap::Move(bool left) {
    TaskScheduler& tasks = scene().tasks();
    tasks.Stop(sway_);
    // The old sway is stopped first, so that two of them never pull the transform in opposite
    // directions.
    sway_ = tasks.StartSequence(nullptr, Sway(left));
}

Task DVLoadMap::Sway(bool left) {
    bool swaying = true;
    for (bool toLeft = left; swaying; toLeft = !toLeft) {
        // Each leg takes 3 seconds and the next one goes the other way: starting left, the targets
        // are -disMove, disMove, -disMove and so on. The loop ends when the awaited tween returns
        // false.
        swaying = co_await Tweens::MoveX(transform(), toLeft ? -disMove : disMove, 3).SetEase(Ease::OutQuad);
    }
}

void DVLoadMap::SpawnItemPrePlay() { StartCoroutine(BoostTask()); }

Task DVLoadMap::BoostTask() {
    co_await NextFrame();
    DVChickenManager* drops = DVChickenManager::Instance;
    if (!drops) co_return;  // nothing to drop them with: the boosts are kept
    const auto launch = [drops](int bulletKind) {
        // When no item is to be had, this one drop is left out and the others go on.
        if (DVItem* item = drops->GetItem(TypeItem::BonusBullet)) {
            const float x = Random::Range(-3.2f, 3.2f);
            const float y = Random::Range(7.0f, 7.5f);
            item->Init({x, y, 0}, bulletKind);
        }
    };
    // The count is read from GameData on each pass and set to 0 after the loop, so two boosts
    // launch two items of kind 3 and none is left for the next level.
    for (int i = 0; i < GameData::Boost1(); ++i) launch(3);
    if (GameData::Boost1() > 0) GameData::Boost1(0);
    for (int i = 0; i < GameData::Boost2(); ++i) launch(4);
    if (GameData::Boost2() > 0) GameData::Boost2(0);
    // The third boost drops nothing: it is added to the rocket count, so 1 rocket and 2 boosts
    // make 3 rockets.
    GameData::Rocket(GameData::Rocket() + GameData::Boost3());
    GameData::Boost3(0);
}

// --- Waves ------------------------------------------------------------------------

void DVLoadMap::LoadWave() {
    // Waves count from 1, so a level of three waves is won when CheckTurn raises currentWave to 4.
    if (currentWave > countWave) {
        if (DVGameManager::Instance) DVGameManager::Instance->ChangeState(StateGame::Win);
        return;
    }
    // The old wave task must not run on beside the new one, as both write infoMap. The caller is
    // not cut off by this: CheckTurn, which calls LoadWave, is held in watch_ and not in run.
    if (run.valid()) StopCoroutine(run);
    run = StartCoroutine(LoadWaveTask());
}

Task DVLoadMap::LoadWaveTask() {
    if (currentWave < 1 || currentWave > static_cast<std::int32_t>(listInfoMap.size())) {
        Debug::LogError("DVLoadMap: there is no wave {} in a level of {} waves", currentWave, listInfoMap.size());
        co_return;
    }
    // infoMap is a copy, so the wave in listInfoMap stays as it was loaded. ReserveForWaves has
    // made the room for it beforehand.
    waveStorage_.Copy(listInfoMap[static_cast<std::size_t>(currentWave - 1)], infoMap);
    distance = infoMap.Distance;
    // Lowered before anything spawns, so that the watcher started at the end of this task does not
    // take the flag of the wave before for its own.
    isDone = false;
    if (DVGameManager::Instance) DVGameManager::Instance->SetInfoWave(infoMap.TextWave, currentWave);
    InitBonus(infoMap.Count);
    // The grid helpers read width and distance, so both must be set before the first entry is
    // placed.
    width = infoMap.Width;

    co_await WaitForSeconds(2);  // the wave's spawn moment

    if (idBoss != -1 && countWave == currentWave) {
        isDone = false;
        LoadBoss();
    } else {
        // The wave's kind is decided once: a meteorite id goes before a path name, and a wave with
        // neither looks at the type of each entry.
        const bool meteorites = infoMap.idThienThach != -1;
        const bool pathWave = !meteorites && !infoMap.namePath.empty() && !infoMap.namePath[0].empty();
        int r = 0;  // running entry number over the whole wave, from 1
        // The wave stays in infoMap until the next wave's task, which stops this one first, replaces it.
        for (const std::vector<InfoEnemy>& row : infoMap.Grid) {
            for (const InfoEnemy& e : row) {
                ++r;
                if (meteorites) {
                    StartCoroutine(MeteoriteTask(e, r));
                } else if (pathWave) {
                    SpawnPathChicken(e, r);
                } else if (e.Type == LevelKind::SpaceChicken) {
                    StartCoroutine(SpaceChickenTask(e, r));
                } else {
                    StartCoroutine(GridChickenTask(e, r));
                }
            }
        }
    }
    // The watcher starts after the entries have been handed out. It replaces the one of the wave
    // before.
    CheckWave();
}

void DVLoadMap::ReserveForWaves() {
    waveStorage_.Reserve(listInfoMap, infoMap);
    listBonus_.reserve(static_cast<std::size_t>(LevelFile::kMaxCarriers));
    // The two swoops use all seven points. A shape with more needs a larger kFlightPoints, or its
    // first flight makes the vector grow during play.
    flightPath_.reserve(kFlightPoints);
    if (idBoss != -1 && BossWarning::Instance) BossWarning::Instance->Prepare();
}

void DVLoadMap::InitBonus(int total) {
    // Emptied before the test for a bonus, so that a wave without one does not keep the carriers
    // of the last wave.
    listBonus_.clear();
    if (!infoMap.IsBonus) return;
    const std::vector<std::int32_t>& bonus = infoMap.Bonus;
    if (bonus.size() < 2) {
        Debug::LogError("DVLoadMap: wave {} has a bonus list without its two carrier counts; no carriers", currentWave);
        return;
    }
    // The checker refuses counts beyond the limit; a wave built another way is held to it here.
    const auto count = [](std::int32_t c) { return std::clamp(c, 0, LevelFile::kMaxCarriers); };
    // The upper end of Range is exclusive, hence the + 1: counts of 1 and 3, in either order, give
    // 1, 2 or 3 draws. The same number may be drawn twice, so there can be fewer carriers than
    // draws.
    const int n =
        Random::Range(std::min(count(bonus[0]), count(bonus[1])), std::max(count(bonus[0]), count(bonus[1])) + 1);
    // Running numbers start at 1 and draws at 0, so a draw of 0 picks nobody
    // and the wave's last entry can never carry a power-up.
    for (int i = 0; i < n; ++i) listBonus_.push_back(Random::Range(0, total));
}

// Returns the bullet kind that entry `r` carries, or -1 for none. InitBonus must have run for the
// current wave.
int DVLoadMap::CarrierBonus(int r) const {
    if (!infoMap.IsBonus || std::find(listBonus_.begin(), listBonus_.end(), r) == listBonus_.end()) return -1;
    const std::vector<std::int32_t>& bonus = infoMap.Bonus;
    if (bonus.size() < 3) {
        Debug::LogError("DVLoadMap: wave {} has carriers but no bullet kinds in its bonus list", currentWave);
        return -1;
    }
    // The first two numbers are the carrier counts and the kinds follow: a list of 1, 3, 5, 7
    // yields 5 or 7. A kind listed twice comes up twice as often.
    return bonus[static_cast<std::size_t>(Random::Range(2, static_cast<int>(bonus.size())))];
}

// Fills `out` with points local to this object, from the entry point to the entry's grid cell, so
// a flight follows the director's sway. The shapes differ in where they start and how they bend.
void DVLoadMap::FlightPath(const InfoEnemy& e, std::int32_t typeSort, Vector2 posStart,
                           std::vector<Vector3>& out) const {
    const Vector3 g = GridToVector(static_cast<float>(e.dx), static_cast<float>(e.dy), -1);
    const Vector2 s = posStart;
    const float arrow = static_cast<float>(e.Arrow);
    const float d = distance;
    const int w = width;
    switch (typeSort) {
        case GridPath::SideDrop: {
            const Vector3 director = transform().position();
            // The entry point is given relative to the world, so the director's position is taken
            // off; an arrow of -1 mirrors the path. With s at (4, 6), the director at (0.5, 1) and
            // arrow -1 it runs from (-3.5, 5) to (-3, 5), drops to the cell's row and ends in the
            // cell.
            out.assign({{(s.x - director.x) * arrow, s.y - director.y, 0},
                        {3 * arrow, s.y - director.y, 0},
                        {3 * arrow, g.y, 0},
                        g});
            return;
        }
        case GridPath::ArrowSwoop:
        case GridPath::ColumnSwoop: {
            Vector2 v = s;
            // The start is mirrored to the other side by the arrow in one shape and by the column
            // in the other: in a grid 8 wide, columns from 4 on use the mirrored start.
            if (typeSort == GridPath::ArrowSwoop ? e.Arrow == -1 : e.dx >= w / 2) v.x = -v.x;
            // The bends are measured in tenths of the way from start to cell, so the shape
            // stretches with the distance.
            const float a = (g.x - v.x) / 10;
            const float b = (g.y - v.y) / 10;
            if (typeSort == GridPath::ArrowSwoop) {
                // From x -5 to a cell at 5, `a` is 1 and the path visits -5, -3, 0, 2, 4, 4.5 and
                // 5. From y 6 down to 1, `b` is -0.5, so the second point lies higher than the
                // start, at 7.5.
                out.assign({{v.x, v.y, 0},
                            {v.x + 2 * a, v.y - 3 * b, 0},
                            {v.x + 5 * a, v.y, 0},
                            {v.x + 7 * a, v.y + b, 0},
                            {g.x - a, g.y - 6 * b, 0},
                            {g.x - 0.5f * a, g.y - 4 * b, 0},
                            g});
                return;
            }
            // Ten tenths from the start is the cell's own column, so the last three points lie
            // above one another and the flight ends in a straight drop.
            out.assign({{v.x, v.y, 0},
                        {v.x + 2 * a, v.y - 3 * b, 0},
                        {v.x + 5 * a, v.y, 0},
                        {v.x + 7 * a, v.y + 3 * b, 0},
                        {v.x + 10 * a, v.y + 6 * b, 0},
                        {v.x + 10 * a, v.y + 8 * b, 0},
                        g});
            return;
        }
        default: {
            const float dy = static_cast<float>(e.dy);
            // The chicken enters along its own row from the nearer side, three cell distances
            // beyond the outer column. With width 8 and distance 1, column 2 enters at x -7 and
            // stops at -2; column 6 enters at 6 and stops at 2. The middle column counts as left.
            const Vector3 entry = static_cast<float>(w) * 0.5f >= static_cast<float>(e.dx)
                                      ? GridToVector(0, dy, -1) + Vector3(-3 * d, 0, 0)
                                      : GridToVector(static_cast<float>(w - 1), dy, -1) + Vector3(3 * d, 0, 0);
            out.assign({entry, g});
            return;
        }
    }
}

// The entry is taken by value because the task outlives the loop that starts it, and infoMap may
// hold the next wave by the time the delay is over.
Task DVLoadMap::GridChickenTask(InfoEnemy e, int r) {
    // The wave's shape, time and entry point are those of the wave that started
    // this task; grid size and carriers are read when the delay is over.
    const std::int32_t typeSort = infoMap.TypeSort;
    const float time = infoMap.Time;
    const Vector2 posStart = infoMap.posStart;
    co_await WaitForSeconds(e.Delay);

    // flightPath_ is shared by the grid tasks. That works because nothing is awaited between
    // filling it here and passing it to Init; a co_await in between would let another task
    // overwrite it.
    FlightPath(e, typeSort, posStart, flightPath_);
    Chicken* chicken = GetChicken(e.Type);
    if (!chicken || !chicken->DvChicken) {
        isDone = true;  // a missing template must not hold the wave open for ever
        // A level that cannot build its enemies is an error, never a win by default.
        FailBuild(fmt::format("wave {}: no chicken of kind {} can be built from its template", currentWave, e.Type));
        co_return;
    }
    GameObject& o = chicken->gameObject();
    // A pooled chicken may still carry the bonus of its last life, so it is cleared with -1 before
    // this wave's carrier is set.
    o.SendMessage(&BonusReceiver::SetBonus, -1);
    o.transform().SetParent(&transform());
    if (const int k = CarrierBonus(r); k != -1) o.SendMessage(&BonusReceiver::SetBonus, k);
    o.transform().localPosition = flightPath_.front();
    chicken->DvChicken->Init({flightPath_, e, time});
    isDone = true;
}

Task DVLoadMap::SpaceChickenTask(InfoEnemy e, int r) {
    Chicken* chicken = GetChicken(e.Type);
    if (!chicken) {
        isDone = true;
        co_return;
    }
    GameObject& o = chicken->gameObject();
    if (arrChicken.size() > 6 && arrChicken[6]) o.name = arrChicken[6]->name;
    // The craft is spawned before its delay, unlike a grid chicken, so it waits at scale 0 until
    // InitChicken takes over.
    o.transform().localScale = Vector3::zero();
    o.transform().SetParent(&transform());
    o.transform().SetPosition({5, 5, 0});
    o.SendMessage(&BonusReceiver::SetBonus, -1);
    co_await WaitForSeconds(e.Delay);

    // The cast also gives null when DvChicken itself is null, so both cases end in the log line
    // below.
    if (auto* craft = dynamic_cast<DVChickenSpace*>(chicken->DvChicken)) {
        craft->InitChicken(e);
    } else {
        Debug::LogError("DVLoadMap: the template of kind 6 is not a space chicken");
    }
    if (const int k = CarrierBonus(r); k != -1) o.SendMessage(&BonusReceiver::SetBonus, k);
    isDone = true;
}

void DVLoadMap::SpawnPathChicken(const InfoEnemy& e, int r) {
    Chicken* chicken = GetChicken(e.Type);
    if (!chicken || !chicken->DvChicken) {
        isDone = true;
        return;
    }
    GameObject& o = chicken->gameObject();
    o.SendMessage(&BonusReceiver::SetBonus, -1);
    o.transform().SetParent(&transform());
    if (const int k = CarrierBonus(r); k != -1) o.SendMessage(&BonusReceiver::SetBonus, k);
    o.transform().localScale = Vector3::zero();
    const std::vector<std::string>& names = infoMap.namePath;
    // The second path is used by entries with arrow 1, and just when the wave names one; the
    // others fly the first.
    const bool second = names.size() > 1 && !names[1].empty() && e.Arrow == 1;
    StartCoroutine(PathChickenTask(chicken, second ? 1 : 0, e));
}

// The path is named by its index in the wave's list and read when the flight
// starts, so the task holds no copy of the name (and no view of a wave's text
// that a wave loading meanwhile could rewrite).
Task DVLoadMap::PathChickenTask(Chicken* chicken, std::size_t nameIndex, InfoEnemy e) {
    chicken->transform().SetPosition({5, 5, 0});
    co_await NextFrame();
    // A frame has passed since the spawn. A chicken recycled in that time must not be sent on a
    // flight.
    if (!chicken->gameObject().activeInHierarchy()) co_return;  // parked meanwhile
    const std::vector<std::string>& names = infoMap.namePath;
    // The index is checked again because infoMap may by now hold a wave with fewer names. The view
    // is used before anything else is awaited, while its text still stands.
    const std::string_view name = nameIndex < names.size() ? Trim(names[nameIndex]) : std::string_view();
    chicken->DvChicken->SetPath(name, e, infoMap.Speed, infoMap.rotation);
}

Task DVLoadMap::MeteoriteTask(InfoEnemy e, int r) {
    co_await WaitForSeconds(e.Delay);
    if (e.Type >= LevelKind::FixedMeteorites) {
        // Types from FixedMeteorites on mean a random one of the remaining templates. The upper
        // end is exclusive, so nine templates draw up to 8, the highest kind GetThienThach
        // accepts.
        e.Type = Random::Range(LevelKind::FixedMeteorites, static_cast<int>(arrThienThach.size()));
    }
    DVThienThach* rock = GetThienThach(e.Type);
    if (!rock) {
        isDone = true;
        co_return;
    }
    GameObject& o = rock->gameObject();
    o.SendMessage(&BonusReceiver::SetBonus, -1);
    if (GameObject* holder = MeteoriteHolder()) {
        o.transform().SetParent(&holder->transform());
    } else {
        Debug::LogError("DVLoadMap: there is no meteorite holder (GameLoad.ThienThanchSpawn)");
    }
    if (const int k = CarrierBonus(r); k != -1) o.SendMessage(&BonusReceiver::SetBonus, k);
    isDone = true;
    o.transform().localScale = {1, 1, 1};
    // An id of 1 leaves the grid where it is, 2 moves it 12 units to the right and another id 12
    // to the left. Column 2 of a grid 8 wide lies at x -2, or at 10 with id 2.
    const float shift = infoMap.idThienThach == 1 ? 0.0f : infoMap.idThienThach == 2 ? 12.0f : -12.0f;
    o.transform().localPosition =
        GridToVector2(static_cast<float>(e.dx), static_cast<float>(e.dy), -1) + Vector3(shift, 0, 0);
    rock->Init(e);
}

void DVLoadMap::LoadBoss() {
    clsBoss = GetBoss(idBoss);
    if (!clsBoss) {
        // Without its boss the wave could never end.
        Debug::LogError("DVLoadMap: there is no template for boss {}; the boss wave is skipped", idBoss);
        isDone = true;
        return;
    }
    GameObject& boss = clsBoss->gameObject();
    // The boss music starts after the boss has been found, so a wave without its template keeps
    // the normal music.
    if (SoundController::Instance)
        SoundController::PlayBackgroundSound(SoundController::Instance->GamePlayBoss, 1, true);
    boss.SendMessage(&InitReceiver::Init);
    // GetBoss returned a boss, so idBoss is a valid index here and the slot is not null.
    boss.name = arrBoss[static_cast<std::size_t>(idBoss)]->name;
    boss.transform().SetParent(&transform());
    boss.transform().SetPosition({0, 8, 0});
    // The boss starts at world height 8 and glides in 3 seconds to -5 in the director's own space,
    // then is told that it has arrived. The captured reference names the game object, not a local,
    // so it outlives this call.
    Tweens::LocalMoveY(boss.transform(), -5, 3).OnComplete([&boss] { boss.SendMessage(&MoveDoneReceiver::MoveDone); });
}

void DVLoadMap::CheckWave() {
    // One watcher at a time: two would each raise currentWave and a wave would be skipped.
    if (watch_.valid()) StopCoroutine(watch_);
    watch_ = StartCoroutine(CheckTurn());
}

// An enemy counts as left while its object is active, whatever its health, so one still playing
// its death holds the wave open.
bool DVLoadMap::EnemiesLeft() const {
    if (HasActiveBelow<DVChicken>(gameObject())) return true;
    const GameObject* holder = MeteoriteHolder();
    return holder && HasActiveBelow<DVThienThach>(*holder);
}

Task DVLoadMap::CheckTurn() {
    // The order of the two waits matters: before the first enemy is built the field is empty, and
    // the second test alone would end the wave at once.
    co_await WaitUntil([] { return isDone; });
    co_await WaitUntil([this] { return !EnemiesLeft(); });
    if (isWaveBoss()) {
        if (DVGameManager::Instance) {
            // A boss wave ends the level here without another LoadWave. The boss may fall after
            // the ship has died, so the ship decides between defeat and victory.
            DVGameManager::Instance->ChangeState(DVPlayerController::isDie ? StateGame::GameOver : StateGame::Win);
        }
        co_return;
    }
    // The player may be paused or deciding on a continue.
    co_await WaitUntil([] { return DVGameManager::stateGame == StateGame::Play; });
    ++currentWave;
    LoadWave();
}

void DVLoadMap::NextWave() {
    ++currentWave;
    if (GameLoad::Instance) GameLoad::Instance->RemoveAll();
    LoadWave();
}

void DVLoadMap::StopAll() { StopAllCoroutines(); }

// --- Pools and targets --------------------------------------------------------------

Chicken* DVLoadMap::GetChicken(int type) {
    // A kind outside 0 to 12 gives null without a log line, while a kind in range with an empty
    // slot is logged below.
    if (type < 0 || type > 12) return nullptr;
    Chicken* tpl =
        static_cast<std::size_t>(type) < listChicken.size() ? listChicken[static_cast<std::size_t>(type)] : nullptr;
    if (!tpl) {
        Debug::LogError("DVLoadMap: there is no chicken template for kind {}", type);
        return nullptr;
    }
    return tpl->Spawn();
}

DVThienThach* DVLoadMap::GetThienThach(int type) {
    if (type < 0 || type > 8) return nullptr;
    GameObject* tpl =
        static_cast<std::size_t>(type) < arrThienThach.size() ? arrThienThach[static_cast<std::size_t>(type)] : nullptr;
    DVThienThach* rock = nullptr;
    // Each meteorite kind is a class of its own, numbered one higher than the kind: kind 0 is
    // ThienThach1 and kind 8 is ThienThach9. A new kind needs a case here and a wider range check
    // above.
    switch (type) {
        case 0:
            rock = SpawnRock<ThienThach1>(tpl);
            break;
        case 1:
            rock = SpawnRock<ThienThach2>(tpl);
            break;
        case 2:
            rock = SpawnRock<ThienThach3>(tpl);
            break;
        case 3:
            rock = SpawnRock<ThienThach4>(tpl);
            break;
        case 4:
            rock = SpawnRock<ThienThach5>(tpl);
            break;
        case 5:
            rock = SpawnRock<ThienThach6>(tpl);
            break;
        case 6:
            rock = SpawnRock<ThienThach7>(tpl);
            break;
        case 7:
            rock = SpawnRock<ThienThach8>(tpl);
            break;
        case 8:
            rock = SpawnRock<ThienThach9>(tpl);
            break;
    }
    if (!rock) Debug::LogError("DVLoadMap: there is no meteorite template for kind {}", type);
    return rock;
}

Component* DVLoadMap::GetBoss(int /*bossId*/) {
    // The choice follows idBoss and not the argument. The ids 0 to 4 stand for DVBoss, DVBoss2,
    // DVBoss3, DVBoss5 and DVBoss6, so from id 3 on the class number runs ahead by two.
    if (idBoss < 0 || idBoss > 4) return nullptr;
    GameObject* tpl =
        static_cast<std::size_t>(idBoss) < arrBoss.size() ? arrBoss[static_cast<std::size_t>(idBoss)] : nullptr;
    switch (idBoss) {
        case 0:
            return SpawnBoss<DVBoss>(tpl);
        case 1:
            return SpawnBoss<DVBoss2>(tpl);
        case 2:
            return SpawnBoss<DVBoss3>(tpl);
        case 3:
            return SpawnBoss<DVBoss5>(tpl);
        case 4:
            return SpawnBoss<DVBoss6>(tpl);
    }
    return nullptr;
}

// Builds a new list on each call: chickens, then the boss, then meteorites. Chickens and rocks
// without health are left out even while still active, so nothing aims at a dying one.
std::vector<GameObject*> DVLoadMap::GetListEnemy() const {
    std::vector<GameObject*> targets;
    std::vector<DVChicken*> chickens;
    CollectActiveBelow(gameObject(), chickens);
    for (DVChicken* c : chickens) {
        if (c->Health > 0) targets.push_back(&c->gameObject());
    }
    if (clsBoss && clsBoss->gameObject().activeInHierarchy()) targets.push_back(&clsBoss->gameObject());
    if (const GameObject* holder = MeteoriteHolder()) {
        std::vector<DVThienThach*> rocks;
        CollectActiveBelow(*holder, rocks);
        for (DVThienThach* rock : rocks) {
            if (rock->HP > 0) targets.push_back(&rock->gameObject());
        }
    }
    return targets;
}

// --- Level file -----------------------------------------------------------------------

std::string DVLoadMap::LevelResourcePath(int level) { return "Maps/Map" + std::to_string(level); }

bool DVLoadMap::LoadFullMap() {
    const int level = GameData::CurrentMap();
    if (!LoadFullMap(level)) {
        ReportLoadFailure(level);
        return false;
    }
    levelLoadError.clear();
    // Reserving reads the wave list and idBoss, so it comes after loading. LoadWave comes last
    // because it already starts the first wave.
    ReserveForWaves();
    PoolPrefill::ForLevel(*this, false);
    LoadWave();
    return true;
}

void DVLoadMap::FailBuild(const std::string& problem) {
    // A successful load empties loadErrors, so an entry here means that this level's problem has
    // been reported; the other entries of the same broken kind return at this line.
    if (!loadErrors.empty()) return;  // told once per level
    loadErrors = {LevelResourcePath(GameData::CurrentMap()) + ":0: " + problem};
    Debug::LogError(loadErrors[0]);
    // Called from a wave's own task, which must not destroy itself: the waves stop in the delayed calls.
    Invoke("StopBrokenLevel", 0, [this] {
        StopAllCoroutines();
        ReportLoadFailure(GameData::CurrentMap());
    });
}

void DVLoadMap::ReportLoadFailure(int level) {
    // The level must not sit in an endless wave: the player is told which level
    // and what is wrong with it, and the run is stopped.
    levelLoadError = "Level " + std::to_string(level) + " could not be loaded:";
    // One problem per line below the level's name. The text also serves as a flag: LoadArcadeMode
    // starts no attack while it is not empty.
    for (const std::string& e : loadErrors) levelLoadError += "\n" + e;
    Debug::LogError("Level {} could not be loaded ({} {}); the run is stopped", level, loadErrors.size(),
                    loadErrors.size() == 1 ? "problem" : "problems");
    if (OnLevelLoadFailed) {
        OnLevelLoadFailed(levelLoadError);
    } else {
        Application::Quit();
    }
}

bool DVLoadMap::LoadFullMap(int level) {
    const std::string path = LevelResourcePath(level);
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        // The text of the level loaded before must not stay behind as if it belonged to this one.
        data.clear();
        Fail({path + ":0: the level file is missing or cannot be read"});
        return false;
    }
    data = std::move(*text);
    return LoadLevelText(data, path);
}

bool DVLoadMap::LoadLevelText(std::string_view text, std::string_view source) {
    // Emptied before parsing, so that a file that fails leaves no waves of the old level to be
    // played.
    listInfoMap.clear();
    LevelFile file = LevelFile::Parse(text);
    // Path names are checked once the registry is loaded; before that a path wave is taken on trust.
    const PathRegistry& paths = PathRegistry::Instance();
    if (paths.paths().empty()) {
        file.CheckRules();
    } else {
        file.CheckRules([&paths](std::string_view name) { return paths.Find(name) != nullptr; });
    }
    const std::size_t space = static_cast<std::size_t>(LevelKind::SpaceChicken);
    // The craft's template is optional here: a missing slot, or one without the component, passes
    // no health to the check.
    const DVChickenSpace* craft =
        space < arrChicken.size() && arrChicken[space] ? arrChicken[space]->GetComponent<DVChickenSpace>() : nullptr;
    file.CheckIgnored(craft ? std::optional<std::int32_t>(static_cast<std::int32_t>(craft->Health)) : std::nullopt);
    // Warnings do not stop a level. They are logged before the errors are looked at, so a broken
    // file shows both.
    for (const std::string& w : LevelFile::Format(source, file.warnings)) Debug::LogWarning(w);
    if (!file.ok()) {
        Fail(LevelFile::Format(source, file.errors));
        return false;
    }
    // The level's state is filled in from here on, after the checks have passed. When the file
    // names no boss, idBoss keeps the -1 set by Init.
    loadErrors.clear();
    listInfoMap = std::move(file.waves);
    if (file.bossGiven()) idBoss = file.idBoss;
    countWave = static_cast<std::int32_t>(listInfoMap.size());
    return true;
}

void DVLoadMap::Fail(std::vector<std::string> errors) {
    for (const std::string& e : errors) Debug::LogError(e);
    loadErrors = std::move(errors);
    listInfoMap.clear();
    // With no waves, currentWave 1 is already past the end and LoadWave would declare a win.
    // LoadFullMap therefore returns on a failed load before it gets there.
    countWave = 0;
    idBoss = -1;
}

Vector3 DVLoadMap::GridToVector(float dx, float dy, float dis) {
    // A distance of -1 stands for the current wave's own. Columns are centred on width / 2 and
    // rows go down: with width 8 and distance 1.5, cell (2, 3) lies at (-3, -4.5).
    if (dis == -1.0f) dis = distance;
    return {dis * (dx - static_cast<float>(width) * 0.5f), -(dis * dy), 0};
}

Vector3 DVLoadMap::GridToVector2(float dx, float dy, float dis) {
    if (dis == -1.0f) dis = distance;
    // Unlike GridToVector, columns are one unit apart whatever the distance, and rows go up, so
    // later rows of meteorites start higher: the same cell (2, 3) lies at (-2, 4.5).
    return {dx - static_cast<float>(width) * 0.5f, dis * dy, 0};
}
