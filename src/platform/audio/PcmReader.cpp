/*
 * Reads a file of raw samples a block at a time: OverRawFile opens it, and the reader it returns
 * counts the frames handed out and closes the file when destroyed.
 */
#include "platform/audio/PcmReader.hpp"

#include <algorithm>
#include <cstdio>

namespace {
class RawFileReader final : public PcmReader {
public:
    RawFileReader(std::FILE* file, std::size_t frames, int channels)
        : file_(file), frames_(frames), channels_(channels) {}
    ~RawFileReader() override { std::fclose(file_); }
    // One owner per open file: a copy would close the same FILE twice.
    RawFileReader(const RawFileReader&) = delete;
    RawFileReader& operator=(const RawFileReader&) = delete;

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        // Only the frames the file was made with: a longer file (written by a
        // newer build, say) never plays on past the clip's length.
        const std::size_t want = std::min(frames, frames_ - at_);
        if (want == 0) return 0;
        // One item is a whole frame, so a cut-off last frame is not counted. got is at most want,
        // so frames_ - at_ cannot drop below zero.
        const std::size_t got =
            std::fread(out, sizeof(std::int16_t) * static_cast<std::size_t>(channels_), want, file_);
        at_ += got;
        return got;
    }

    bool Rewind() override {
        if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
        at_ = 0;
        return true;
    }

    int channels() const override { return channels_; }

private:
    std::FILE* file_;
    std::size_t frames_;
    int channels_;
    std::size_t at_ = 0;
};
}  // namespace

std::unique_ptr<PcmReader> PcmReader::OverRawFile(const std::string& file, std::size_t frames, int channels) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    return std::make_unique<RawFileReader>(f, frames, std::clamp(channels, 1, 2));
}
