#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// Watches a run from outside, once per tick, and writes what happened as the
// JSON report of headless runs: mode, level, seed, result ("win", "gameover",
// "timeout", or "error" with the message when a level does not load), score,
// coins of the run, balance before and after, game seconds, frames, and the
// events (wave starts, state changes, boss spawn and death, continue offers and
// the continues taken; in endless runs the start of each spawner with its play
// time) with the game time of each, and for endless runs the time survived and
// the best endless score. The figures are taken at the result, before the next
// run (which starts in the window) resets them.
//
// It reads the game's public state and never changes it, so a run with a report
// goes exactly as one without. Everything in the report follows from the seed
// and the input, so the same run gives the same report byte for byte.
class RunReport {
public:
    // `mode` is "arcade" or "endless"; call before the first tick.
    void Begin(std::string mode, int level, std::uint64_t seed);
    // A stretch of the campaign: every result is listed with its level, and the
    // run has its result when `last` is won.
    void SetCampaign(int first, int last);
    // Looks at the state after a tick; true once the run has its result.
    bool AfterTick();
    // The run stopped without a result (time limit, quit).
    void EndWithoutResult();
    // The run could not be played: a level did not load, for `message`.
    void EndWithError(const std::string& message);

    bool finished() const { return !result_.empty(); }
    const std::string& result() const { return result_; }
    // The report as a JSON document.
    nlohmann::ordered_json ToJson() const;
    // Writes the report to `path`; false (with a log line) if it cannot.
    bool Write(const std::string& path) const;

private:
    void Event(const char* name, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    // Takes the figures of the run as they are now: at the result, before a next run resets them.
    void Settle();
    void SeeSpawners();

    std::string mode_;
    int level_ = 0;
    std::uint64_t seed_ = 0;
    std::string result_;
    std::string error_;  // why the run ended in "error"
    int balanceBefore_ = 0;
    int score_ = 0, coins_ = 0, balanceAfter_ = 0;
    double gameSeconds_ = 0;
    std::int64_t frames_ = 0;
    int lastState_ = -1;
    int lastWave_ = -1;
    bool bossOnField_ = false;
    bool continueShown_ = false;
    bool resultShown_ = false;
    int numDieAtOffer_ = 0;
    int firstLevel_ = 0, lastLevel_ = 0;
    // Endless runs: the spawners seen started (bit k-1 for kind k), time survived and best score.
    unsigned spawners_ = 0;
    double timeSurvived_ = 0;
    int bestScore_ = 0;
    nlohmann::ordered_json events_ = nlohmann::ordered_json::array();
};
