#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/tasks/Task.hpp"
#include "profile/Multicast.hpp"

// A count-down that survives closing the game, for a reward that comes back
// after MaxTime seconds (the gift, the free wheel spin). Its object's name N
// names its settings keys: N+"CDK" the moment of the last save (UTC seconds
// since 1970, as text; empty once a run ends), N+"CDT" the whole seconds that
// were left then, N+"DV" Done (1: the reward is free, 0: a run is pending;
// absent: 1).
//
// A run ticks on game time, once a second, and ends one tick after showing 0.
// When the application is paused or quits the timer saves; when the timer
// starts and when the application resumes a pending run is restored: the
// wall-clock time since the save is taken off the remainder, and a run whose
// remainder has passed ends. A saved moment in the future (the clock was turned
// back) counts as no time passed, never as extra time; a moment that cannot be
// read (absent, empty, or an older time-of-day text) counts as saved just now.
// The object must stay active for the timer to tick and save.
class GameCountDown : public Cloneable<GameCountDown> {
public:
    using Seconds = std::chrono::seconds;

    int MaxTime = 60;      // length of one run, seconds
    std::string Format;    // put before every time text
    Seconds CountTime{0};  // what is left
    Seconds DeltaTime{-1};

    Multicast<const std::string&> OnTick;  // the time text, once a second while running
    Multicast<> OnStart;                   // a run starts
    Multicast<> OnCountdownComplete;       // a run reached its end while the game was open
    Multicast<int> OnRestoreTimeComplete;  // after a restore: 1 the run has ended, 0 it goes on

    // The reward is free (no run pending).
    bool Done() const;
    void Done(bool done);

    // Starts a run: from MaxTime, or with reset false from the remainder a restore
    // left (a fresh process with an idle timer starts from MaxTime).
    void StartTimer(bool reset);
    void ResetTimeFromStart();
    // CountTime back to MaxTime only once it has run out.
    void ResetTime();
    void SaveTime();
    void RestoreTime();
    // Stops the tick task (the run stays pending).
    void Stop();
    bool IsTicking() const;

    // The time text of `seconds` left, with Format before it.
    std::string TimeText(std::int64_t seconds) const;

    const std::string& KeyMoment() const { return keyMoment_; }
    const std::string& KeyRemainder() const { return keyRemainder_; }
    const std::string& KeyDone() const { return keyDone_; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Task Tick();
    void SendText();
    void EndRun();
    // The saved moment, or `now` when it cannot be read or lies ahead of now.
    std::int64_t SavedMoment(std::int64_t now) const;
    // The saved remainder in 1..MaxTime (0 or a bad value: MaxTime).
    std::int64_t SavedRemainder() const;

    std::string keyMoment_, keyRemainder_, keyDone_;
    Coroutine task_;
    bool holdsRemainder_ = false;  // CountTime holds a restored remainder of a pending run
};
