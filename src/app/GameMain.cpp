/*
 * Turns the command line into an Options value and hands it to one of four runs: the level
 * checker, a profile restore, a page picture or the game itself. StarcoopMain wraps Run so that an
 * exception becomes a message and exit status 1. Run first declares and parses the options, then
 * sets up process-wide state (log file, audio, browser, data folder), and dispatches last, because
 * the runs rely on that state. The status of the chosen run becomes the status of the process.
 */
#include "app/GameMain.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/CheckLevel.hpp"
#include "app/Options.hpp"
#include "app/PageShot.hpp"
#include "app/PlayRun.hpp"
#include "app/RestoreRun.hpp"
#include "platform/app/HeapPolicy.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/io/Browser.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/io/StartupTrace.hpp"

namespace {
int Run(int argc, char** argv) {
    Options o;
    CLI::App cli{"Starcoop: a vertical space shooter"};
    cli.add_flag("--headless", o.headless, "run without a window, as fast as the CPU allows");
    cli.add_flag("--autoplay", o.autoplay, "let the autopilot play");
    // Stays an empty optional unless given, which is how RunGame tells a request for a level from
    // a plain start on the home page.
    cli.add_option("--level", o.level, "start arcade level N directly")->check(CLI::Range(1, 30));
    cli.add_flag("--endless", o.endless, "start an endless run directly");
    std::string levels;
    auto* levelsOpt = cli.add_option("--levels", levels, "with --autoplay: play the levels A-B one after another")
                          ->check([](const std::string& text) -> std::string {
                              int a = 0, b = 0;
                              char dash = 0, rest = 0;
                              // The second %c exists to catch trailing text: "3-7" fills exactly
                              // three fields and passes, while "3-7x" fills four and is refused.
                              // "7-3" parses but fails a > b.
                              if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &rest) != 3 || dash != '-' ||
                                  a < 1 || b > 30 || a > b) {
                                  return "expected A-B with 1 <= A <= B <= 30";
                              }
                              // For CLI11 an empty string means the value is accepted; other text
                              // is the error shown to the user.
                              return {};
                          });
    cli.add_option("--continues", o.continues, "the autopilot may take up to N continues (default 0: it gives up)")
        ->check(CLI::NonNegativeNumber);
    auto* seedOpt = cli.add_option("--seed", o.seed, "seed of the random generator");
    cli.add_option("--max-seconds", o.maxSeconds, "stop after this many seconds of ticks")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--report", o.report, "write a JSON report of the run to FILE");
    cli.add_option("--record", o.record, "record the run's input and state checksums to FILE");
    auto* replayOpt = cli.add_option("--replay", o.replay, "play a recorded run back")->check(CLI::ExistingFile);
    cli.add_flag("--verify", o.verify, "with --replay: headless, fail at the first state that differs")
        ->needs(replayOpt);
    cli.add_option("--profile", o.profileDir, "folder of the saved profile");
    cli.add_option("--data", o.dataDir, "folder holding content/ and Maps/");
    // A vector option takes several values, so the file names after it are collected up to the
    // next option.
    cli.add_option("--check-level", o.checkLevels, "parse level files and print them as JSON");
    cli.add_option("--screenshot", o.screenshot, "render one frame off screen to a PNG file");
    cli.add_option("--at", o.screenshotAt,
                   "seconds of game time (the clock of the report's event times, which the time scale speeds up or "
                   "slows down) before the screenshot")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--page", o.page, "with --headless --screenshot: draw this page or popup");
    cli.add_flag("--fps", o.fps, "report frame and tick rates, and what drawing costs");
    cli.add_flag("--demo", o.demo, "show the presentation demo");
    cli.add_option("--log", o.logFile, "also write the log to FILE");
    cli.add_option("--restore", o.restore, "merge a profile snapshot (a file or an http/https address) and stop");
    cli.add_option("--api-link", o.apiLink, "address of the configuration document (empty: none is fetched)");
    cli.add_option("--backup-link", o.backupLink, "base address of the backup server");
    cli.add_option("--backup-player", o.backupPlayer, "path under the backup address that names this player");
    cli.add_option("--web-timeout", o.webTimeout, "seconds a web fetch may take")->check(CLI::Range(1.0f, 120.0f));
    cli.add_flag("--store-config", o.storeConfig,
                 "development: store the fetched configuration document under the data folder");
    levelsOpt->excludes("--level");
    // The recording supplies the level, seed, input and starting profile, so options that would
    // set these are refused. --endless is not refused, but LoadReplay overwrites it with the
    // recorded mode.
    replayOpt->excludes("--levels")
        ->excludes("--record")
        ->excludes("--autoplay")
        ->excludes(seedOpt)
        ->excludes("--level");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives here as a ParseError; exit() prints the fitting text and gives 0 for
        // help, nonzero for a real error.
        return cli.exit(e);
    }
    // Zero is a valid seed, so its presence is kept apart from its value: without it RunGame seeds
    // from the clock and RunPageShot uses 1.
    o.seedGiven = seedOpt->count() > 0;
    if (levelsOpt->count() > 0) {
        // The result needs no test, since the check on --levels has already refused malformed text
        // during parsing.
        std::sscanf(levels.c_str(), "%d-%d", &o.firstLevel, &o.lastLevel);
        // The stretch starts like a single level: "3-7" gives level 3, and lastLevel 7 tells the
        // autopilot's popup policy where to stop.
        o.level = o.firstLevel;
    }
    // Lets RunPageShot tell an explicit --at 0 from no --at, where the page's own time applies.
    o.atGiven = cli.count("--at") > 0;
    StartupTrace::Mark("command line read");

    // Comes before the data folder search so that its warning can reach the file too.
    if (!o.logFile.empty()) Debug::LogToFile(o.logFile);
    // Headless runs and checks never open an audio device; sources still play logically.
    if (o.headless || o.verify || !o.page.empty() || !o.restore.empty()) {
        Audio::SetEnabled(false);
        Browser::SetEnabled(false);
    }
    if (!o.dataDir.empty()) {
        Resources::SetDataDirectory(o.dataDir);
    } else if (!Resources::FindDataDirectory(argv[0])) {
        Debug::LogWarning("No data folder found next to the executable; using the current folder");
    }
    // The order decides when several are given: --check-level wins over --restore, which wins over
    // --page.
    if (!o.checkLevels.empty()) return RunCheckLevel(o.checkLevels, std::cout, std::cerr);
    if (!o.restore.empty()) return RunRestore(o, std::cout, std::cerr);
    if (!o.page.empty()) return RunPageShot(o, std::cerr);
    // RunGame takes the options by mutable reference and fills in what was left open, such as the
    // seed and the level.
    return RunGame(o);
}
}  // namespace

int StarcoopMain(int argc, char** argv) {
    StartupTrace::Mark("main");
    HeapPolicy::Apply();
    // Whatever escapes is reported, never an abort: a clear message and status 1.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "starcoop: stopped by an unexpected error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "starcoop: stopped by an unexpected error\n";
    }
    return 1;
}
