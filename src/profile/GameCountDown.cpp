/*
 * Keeps a reward timer going across pauses and restarts by storing a moment, a remainder and a
 * done flag, then taking the wall-clock time in between off the remainder. Awake has to run first,
 * since it builds the keys the other methods use; Start then restores. A run goes through
 * StartTimer into the Tick coroutine and ends in EndRun, or in RestoreTime when its time passed
 * while the game was away. StartTimer leaves the done flag alone, so a run is restored later only
 * if the caller has set Done(false).
 */
#include "profile/GameCountDown.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/clock/WallClock.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/tasks/TaskScheduler.hpp"

namespace {
SettingsStore& Store() { return SettingsStore::Instance(); }

// %n stores the number of characters consumed and does not count towards the 3, so "12:30:05"
// passes with 8 while "12:30:05x" fails. Ranges are not checked; the answer only picks a log
// message.
bool IsTimeOfDay(const std::string& text) {
    int h = 0, m = 0, s = 0, used = 0;
    return std::sscanf(text.c_str(), "%d:%d:%d%n", &h, &m, &s, &used) == 3 &&
           static_cast<std::size_t>(used) == text.size();
}
}  // namespace

void GameCountDown::Awake() {
    const std::string& name = gameObject().name;
    keyMoment_ = name + "CDK";
    keyRemainder_ = name + "CDT";
    keyDone_ = name + "DV";
    // At least 1, because RestoreTime divides by MaxTime and SaveTime uses it as the upper bound
    // of a clamp.
    MaxTime = std::max(MaxTime, 1);
    if (Store().HasKey(keyDone_)) {
        const int done = Store().GetInt(keyDone_, 1);
        if (done != 0 && done != 1) {
            Debug::LogWarning("Count-down {}: \"{}\" holds {}, neither 0 nor 1; read as 1 (no run pending)", name,
                              keyDone_, done);
            Store().SetInt(keyDone_, 1);
        }
    }
    CountTime = Seconds(MaxTime);
}

void GameCountDown::Start() { RestoreTime(); }

void GameCountDown::OnApplicationPause(bool paused) {
    if (paused) {
        SaveTime();
    } else {
        RestoreTime();
    }
}

void GameCountDown::OnApplicationQuit() { SaveTime(); }

bool GameCountDown::Done() const { return Store().GetInt(keyDone_, 1) != 0; }

void GameCountDown::Done(bool done) { Store().SetInt(keyDone_, done ? 1 : 0); }

void GameCountDown::StartTimer(bool reset) {
    // A restored remainder serves one start: the flag is cleared below, so a later
    // StartTimer(false) begins at MaxTime again.
    if (reset || !holdsRemainder_) ResetTimeFromStart();
    holdsRemainder_ = false;
    // A tick task still running must end first; two of them would take off two seconds per second.
    Stop();
    OnStart.Invoke();
    // The first tick (at once) sends the text of the full remainder, then counts it down.
    task_ = StartCoroutine(Tick());
}

void GameCountDown::ResetTimeFromStart() {
    CountTime = Seconds(MaxTime);
    SendText();
}

void GameCountDown::ResetTime() {
    if (CountTime <= Seconds(0)) CountTime = Seconds(MaxTime);
    SendText();
}

void GameCountDown::Stop() {
    if (task_.valid()) StopCoroutine(task_);
    task_ = {};
}

bool GameCountDown::IsTicking() const { return task_.valid() && IsRunning(task_); }

void GameCountDown::SaveTime() {
    Store().SetString(keyMoment_, std::to_string(WallClock::UnixSeconds()));
    Store().SetInt(keyRemainder_, static_cast<int>(std::clamp<std::int64_t>(CountTime.count(), 0, MaxTime)));
}

void GameCountDown::RestoreTime() {
    if (Done()) return;
    const std::int64_t now = WallClock::UnixSeconds();
    const std::int64_t elapsed = now - SavedMoment(now);
    const std::int64_t remainder = SavedRemainder();
    // Strictly greater: with 40 s saved, 15 s away leave 25; exactly 40 leave 0, and Tick ends the
    // run; 41 end it here.
    if (elapsed > remainder) {
        Store().SetString(keyMoment_, "");
        Done(true);
        holdsRemainder_ = false;
        ResetTimeFromStart();
        Stop();
        // ResetTimeFromStart has just set CountTime to MaxTime, so the quotient is 1.
        OnRestoreTimeComplete.Invoke(static_cast<int>(CountTime.count() / MaxTime));
        return;
    }
    CountTime = Seconds(remainder - elapsed);
    holdsRemainder_ = true;
    OnRestoreTimeComplete.Invoke(0);
    StartTimer(false);
}

std::int64_t GameCountDown::SavedMoment(std::int64_t now) const {
    if (!Store().HasKey(keyMoment_)) return now;
    const std::string text = Store().GetString(keyMoment_);
    if (text.empty()) return now;
    std::int64_t saved = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), saved);
    // from_chars stops at the first non-digit without an error, so "12:30:05" would pass as 12 if
    // the end were not checked.
    if (error != std::errc() || end != text.data() + text.size()) {
        if (IsTimeOfDay(text)) {
            Debug::Log("Count-down {}: \"{}\" holds an older time of day ({}); counted as saved now", gameObject().name,
                       keyMoment_, text);
        } else {
            Debug::LogWarning("Count-down {}: \"{}\" holds \"{}\", not a moment; counted as saved now",
                              gameObject().name, keyMoment_, text);
        }
        return now;
    }
    if (saved > now) {
        Debug::LogWarning("Count-down {}: the saved moment lies {} s ahead of the clock; counted as saved now",
                          gameObject().name, saved - now);
        return now;
    }
    return saved;
}

std::int64_t GameCountDown::SavedRemainder() const {
    const int stored = Store().GetInt(keyRemainder_, 0);
    if (stored < 0 || stored > MaxTime) {
        Debug::LogWarning("Count-down {}: \"{}\" holds {}, outside 0..{}; read as {}", gameObject().name, keyRemainder_,
                          stored, MaxTime, MaxTime);
        return MaxTime;
    }
    return stored == 0 ? MaxTime : stored;
}

Task GameCountDown::Tick() {
    for (;;) {
        SendText();
        CountTime += DeltaTime;
        // CountTime is already one step below the text just sent: a run of 2 sends 2, 1, 0 and
        // ends right after the 0.
        if (CountTime < Seconds(0)) {
            EndRun();
            co_return;
        }
        co_await WaitForSeconds(1);
    }
}

void GameCountDown::EndRun() {
    Store().SetString(keyMoment_, "");
    Done(true);
    holdsRemainder_ = false;
    ResetTimeFromStart();
    // This runs inside the tick coroutine, so the handle is dropped, not stopped. It is dropped
    // before the event because a listener may start a new run, whose handle must survive.
    task_ = {};
    OnCountdownComplete.Invoke();
}

void GameCountDown::SendText() {
    if (OnTick.HasSubscribers()) OnTick.Invoke(TimeText(CountTime.count()));
}

// 125 gives 02:05, 3725 gives 01:02:05 and 90061 gives 01:01:01:01; a negative count reads as 0.
std::string GameCountDown::TimeText(std::int64_t seconds) const {
    const std::int64_t s = std::max<std::int64_t>(seconds, 0);
    if (s < 3600) return fmt::format("{}{:02}:{:02}", Format, s / 60, s % 60);
    if (s < 86400) return fmt::format("{}{:02}:{:02}:{:02}", Format, s / 3600, s / 60 % 60, s % 60);
    return fmt::format("{}{:02}:{:02}:{:02}:{:02}", Format, s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
}
