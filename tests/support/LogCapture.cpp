#include "support/LogCapture.hpp"

namespace support {
namespace {
LogCapture* innermost = nullptr;
}

LogCapture::LogCapture(Keep keep) : keep_(keep), outer_(innermost) {
    innermost = this;
    Listen();
}

LogCapture::~LogCapture() {
    Stop();
    // A capture that goes before one it encloses leaves the chain.
    for (LogCapture* c = innermost; c; c = c->outer_) {
        if (c->outer_ == this) c->outer_ = outer_;
    }
}

void LogCapture::Listen() {
    listening_ = true;
    Debug::SetListener([this](Debug::Level level, std::string_view line) {
        const bool kept = keep_ == Keep::All || level == Debug::Level::Error ||
                          (keep_ == Keep::Problems && level == Debug::Level::Warning);
        if (kept) lines.emplace_back(line);
    });
}

void LogCapture::Stop() {
    if (!listening_) return;
    listening_ = false;
    if (innermost != this) return;  // an inner capture is listening; it hands over to ours' outer when it goes
    innermost = outer_;
    while (innermost && !innermost->listening_) innermost = innermost->outer_;
    if (innermost) {
        innermost->Listen();
    } else {
        Debug::SetListener(nullptr);
    }
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace support
