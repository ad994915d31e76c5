#pragma once

// Keeps the log lines written while it lives, so a test can check what was
// (or was not) reported. Captures nest: the innermost one receives the lines,
// and the one around it gets them again once the inner one is gone.

#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Debug.hpp"

namespace support {

class LogCapture {
public:
    enum class Keep {
        Errors,    // errors only
        Problems,  // warnings and errors
        All,       // information too
    };

    explicit LogCapture(Keep keep = Keep::Problems);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The kept lines, oldest first.
    std::vector<std::string> lines;

    // How many kept lines contain `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    // Stops keeping lines before the capture goes (the outer capture, if any, takes over).
    void Stop();

private:
    void Listen();
    Keep keep_;
    bool listening_ = false;
    LogCapture* outer_ = nullptr;
};

}  // namespace support
