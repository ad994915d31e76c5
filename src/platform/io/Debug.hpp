#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

// The diagnostic log. Lines that game rules quote are written verbatim with
// Log(text); the formatting overloads are for the engine's own messages.
namespace Debug {
enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

inline void Log(std::string_view line) { Write(Level::Info, line); }
inline void LogWarning(std::string_view line) { Write(Level::Warning, line); }
inline void LogError(std::string_view line) { Write(Level::Error, line); }

template <class... Args>
void Log(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Sends every line also to `listener` (tests read the log this way); nullptr removes it.
void SetListener(std::function<void(Level, std::string_view)> listener);
// Also writes the log to `path` (truncated at start).
void LogToFile(const std::string& path);
// Hides Info lines on the console (headless runs stay quiet); files and listeners still get them.
void SetQuiet(bool quiet);
}  // namespace Debug
