/*
 * Passes a log line to up to three outputs: the console, a file and a listener, the last two only
 * once set. They share one LogState, which the setters change and Write reads.
 */
#include "platform/io/Debug.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {
struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::function<void(Debug::Level, std::string_view)> listener;
    bool quiet = false;

    LogState() : console(spdlog::stderr_color_st("starcoop")) { console->set_pattern("[%H:%M:%S.%e] %^%l%$ %v"); }
};

// The state is built on the first call, so logging also works while other static objects are being
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(Debug::Level l) {
    switch (l) {
        case Debug::Level::Warning:
            return spdlog::level::warn;
        case Debug::Level::Error:
            return spdlog::level::err;
        default:
            return spdlog::level::info;
    }
}
}  // namespace

void Debug::Write(Level level, std::string_view line) {
    LogState& s = State();
    // The line is passed as an argument to "{}", so braces inside it are printed as they stand.
    if (!(s.quiet && level == Level::Info)) s.console->log(ToSpd(level), "{}", line);
    if (s.file) s.file->log(ToSpd(level), "{}", line);
    if (s.listener) s.listener(level, line);
}

void Debug::SetListener(std::function<void(Level, std::string_view)> listener) {
    State().listener = std::move(listener);
}

void Debug::LogToFile(const std::string& path) {
    LogState& s = State();
    s.file = spdlog::basic_logger_st("starcoop-file", path, true);
    s.file->set_pattern("[%H:%M:%S.%e] %l %v");
    // Flushing from info upwards covers each level ToSpd returns, so a line does not wait in the
    // buffer.
    s.file->flush_on(spdlog::level::info);
}

void Debug::SetQuiet(bool quiet) { State().quiet = quiet; }
