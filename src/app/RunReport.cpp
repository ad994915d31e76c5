/*
 * Turns the game's global state into a log of events by comparing each tick with what was seen
 * before. Begin clears the run, AfterTick records changes until there is a result, and Settle then
 * freezes the figures that ToJson and Write put out. A non-empty result_ marks the end: after it,
 * AfterTick and the two End methods add nothing. RunGame calls EndWithoutResult after the loop, so
 * a run that was cut short is settled too.
 */
#include "app/RunReport.hpp"

#include <cmath>
#include <fstream>

#include "endless/EndLessMode.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PopupContinue.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "profile/GameData.hpp"

using ordered_json = nlohmann::ordered_json;

namespace {
const char* StateName(StateGame s) {
    switch (s) {
        case StateGame::Play:
            return "Play";
        case StateGame::Pause:
            return "Pause";
        case StateGame::Win:
            return "Win";
        case StateGame::GameOver:
            return "GameOver";
        case StateGame::Waiting:
            return "Waiting";
        case StateGame::Ready:
            return "Ready";
        case StateGame::None:
            return "None";
    }
    return "Unknown";
}

// Game seconds to the millisecond: floats print the same on every run of the same build.
double Seconds(double t) { return std::round(t * 1000.0) / 1000.0; }

// A null pointer counts as hidden, so callers need no check of their own for a popup or boss that
// is not there.
bool Shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }
}  // namespace

void RunReport::Begin(std::string mode, int level, std::uint64_t seed) {
    mode_ = std::move(mode);
    level_ = level;
    seed_ = seed;
    result_.clear();
    error_.clear();
    balanceBefore_ = GameData::TotalCoin();
    lastState_ = -1;
    lastWave_ = -1;
    bossOnField_ = continueShown_ = resultShown_ = false;
    spawners_ = 0;
    events_ = ordered_json::array();
}

void RunReport::SetCampaign(int first, int last) {
    firstLevel_ = first;
    lastLevel_ = last;
}

void RunReport::Event(const char* name, ordered_json fields) {
    ordered_json e;
    e["t"] = Seconds(Time::timeAsDouble);
    e["frame"] = Time::frameCount;  // the tick: where to look in a replay or a screenshot
    e["event"] = name;
    // The extra fields follow the fixed three, as ordered_json keeps the order of insertion.
    for (auto& [k, v] : fields.items()) e[k] = v;
    events_.push_back(std::move(e));
}

bool RunReport::AfterTick() {
    if (finished()) return true;
    const auto state = DVGameManager::stateGame;
    const DVLoadMap* director = DVLoadMap::Instance;
    const bool boss = director && Shown(director->clsBoss);
    if (boss && !bossOnField_) Event("boss-spawn", {{"boss", DVLoadMap::idBoss}});
    if (static_cast<int>(state) != lastState_) {
        // A boss that dies wins the level at that instant.
        if (state == StateGame::Win && (boss || bossOnField_)) Event("boss-death", {{"boss", DVLoadMap::idBoss}});
        Event("state", {{"state", StateName(state)}});
        lastState_ = static_cast<int>(state);
    }
    // Updated only after the state check, which needs the previous tick's value: the boss may
    // already be hidden in the tick that shows the win.
    bossOnField_ = boss;
    // A wave number that changes outside Play is logged at the next tick in Play.
    if (director && state == StateGame::Play && DVLoadMap::currentWave != lastWave_) {
        lastWave_ = DVLoadMap::currentWave;
        Event("wave", {{"wave", lastWave_}});
    }
    // A level that does not load (or cannot build its enemies) ends the run.
    if (director && !director->levelLoadError.empty()) {
        // Comes before the popups are looked at, so a level that failed to load is not given a win
        // or gameover in the same tick.
        EndWithError(director->levelLoadError);
        return true;
    }
    if (mode_ == "endless") SeeSpawners();
    const bool offer = Shown(PopupContinue::ins);
    // Logged on the tick the offer appears, not for as long as it stays up. The death count of
    // that moment is kept to tell later how the player went on.
    if (offer && !continueShown_) {
        Event("continue-offered");
        numDieAtOffer_ = GameData::NumDie;
    }
    // The offer closed with the ship flying again: a continue, paid with coins or by a video.
    if (!offer && continueShown_ && state == StateGame::Play) {
        // With NumDie at 2 when the offer came, 3 now means coins and 2 still means a video.
        Event("continue", {{"by", GameData::NumDie > numDieAtOffer_ ? "coins" : "video"}});
    }
    continueShown_ = offer;
    const bool banner = Shown(GamePopup::ins);
    if (banner && !resultShown_) {
        const std::string result = state == StateGame::Win ? "win" : "gameover";
        // In a campaign a result is only an event unless it wins the last level: with lastLevel_
        // at 5, a win on level 3 or a loss on level 5 leaves the run open, and a win on level 5
        // ends it.
        if (lastLevel_ > 0) {
            const int level = GameData::CurrentMap();
            Event("result",
                  {{"result", result}, {"level", level}, {"score", GameData::Score()}, {"coins", GameData::Coin()}});
            if (result == "win" && level >= lastLevel_) {
                result_ = result;
                Settle();
            }
        } else {
            result_ = result;
            Event("result", {{"result", result_}});
            Settle();
        }
    }
    resultShown_ = banner;
    return finished();
}

void RunReport::EndWithoutResult() {
    if (finished()) return;
    result_ = "timeout";
    Event("result", {{"result", result_}});
    Settle();
}

void RunReport::EndWithError(const std::string& message) {
    if (finished()) return;
    result_ = "error";
    error_ = message;
    Event("result", {{"result", result_}, {"error", error_}});
    Settle();
}

void RunReport::SeeSpawners() {
    const EndLessMode* m = EndLessMode::Instance;
    if (!m) return;
    // Kind 1 starts with the run, as the schedule is switched on.
    const bool started[] = {m->enabled(), m->Spawned2, m->Spawned3, m->Spawned4, m->Spawned5};
    for (unsigned k = 0; k < 5; ++k) {
        const unsigned bit = 1u << k;
        // spawners_ holds the kinds already logged, so each gives one event per run: after kinds 1
        // and 3 it is 1 + 4 = 5.
        if (!started[k] || (spawners_ & bit)) continue;
        spawners_ |= bit;
        // The fifth kind is only marked unless its spawner is switched on.
        const bool runs = k < 4 || m->Kind5Enabled;
        Event(runs ? "spawner-start" : "spawner-marked",
              {{"kind", k + 1}, {"playTime", Seconds(GameData::TimePlay())}});
    }
}

void RunReport::Settle() {
    score_ = GameData::Score();
    coins_ = GameData::Coin();
    balanceAfter_ = GameData::TotalCoin();
    gameSeconds_ = Seconds(Time::timeAsDouble);
    frames_ = Time::frameCount;
    timeSurvived_ = Seconds(GameData::TimePlay());
    bestScore_ = GameData::EHighScore();
}

ordered_json RunReport::ToJson() const {
    ordered_json j;
    j["mode"] = mode_;
    j["level"] = level_;
    if (lastLevel_ > 0) j["levels"] = {firstLevel_, lastLevel_};
    j["seed"] = seed_;
    // Before the run has a result the report says timeout, and Settle has not yet taken the
    // figures below.
    j["result"] = result_.empty() ? "timeout" : result_;
    if (!error_.empty()) j["error"] = error_;
    j["score"] = score_;
    j["coins"] = coins_;
    j["balanceBefore"] = balanceBefore_;
    j["balanceAfter"] = balanceAfter_;
    j["gameSeconds"] = gameSeconds_;
    j["frames"] = frames_;
    if (mode_ == "endless") {
        j["timeSurvived"] = timeSurvived_;
        j["bestScore"] = bestScore_;
    }
    j["events"] = events_;
    return j;
}

bool RunReport::Write(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    // Bytes that are not valid UTF-8, as an error message might hold, become replacement
    // characters instead of making dump throw.
    if (out) out << ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Covers a failed open as well as a failed write, since the stream keeps its error state.
    if (!out) {
        Debug::LogError("The report could not be written to {}", path);
        return false;
    }
    return true;
}
