/*
 * Decodes OGG Vorbis files piece by piece through functions looked up in libvorbisfile at run
 * time. OggFile::Open loads the library once, then opens a reader on the file. The reader's Read
 * takes converted samples from an SDL audio stream and calls Decode to refill it whenever it holds
 * no whole frame. Rewind puts both the file and that stream back to the start, so a sound can be
 * played again with the same reader.
 */
#include "platform/audio/OggFile.hpp"

#include <SDL.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>

#include "platform/audio/AudioMixer.hpp"
#include "platform/io/SharedLibrary.hpp"

namespace {
struct Vorbis {
    decltype(&ov_fopen) open = nullptr;
    decltype(&ov_info) info = nullptr;
    decltype(&ov_pcm_total) total = nullptr;
    decltype(&ov_read) read = nullptr;
    decltype(&ov_pcm_seek) seek = nullptr;
    decltype(&ov_clear) clear = nullptr;
    bool ready = false;
    std::string why;
};

const Vorbis& Library() {
    static Vorbis v;
    static std::once_flag once;
    std::call_once(once, [] {
        SharedLibrary lib("libvorbisfile", {"libvorbisfile.so.3", "libvorbisfile.so"});
        v.ready = lib.opened() && lib.Find("ov_fopen", v.open) && lib.Find("ov_info", v.info) &&
                  lib.Find("ov_pcm_total", v.total) && lib.Find("ov_read", v.read) && lib.Find("ov_pcm_seek", v.seek) &&
                  lib.Find("ov_clear", v.clear);
        v.why = lib.why();
    });
    return v;
}

class OggReader final : public PcmReader {
public:
    explicit OggReader(const Vorbis& api) : api_(api) {}
    ~OggReader() override {
        if (convert_) SDL_FreeAudioStream(convert_);
        // Only a file that was opened has decoder state to clear; a failed Open can leave the
        // reader without one.
        if (opened_) api_.clear(&file_);
    }
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    // Opens the file (the decoder's state points into itself, so it is made in
    // place) and the converter to the device's rate; its length in frames at
    // that rate goes to `frames`.
    bool Open(const std::string& file, std::size_t& frames, std::string& why) {
        if (api_.open(file.c_str(), &file_) != 0) {
            why = "not an OGG Vorbis file, or it cannot be read";
            return false;
        }
        // Set before the checks below, so that the destructor closes the file when one of them
        // fails.
        opened_ = true;
        const vorbis_info* info = api_.info(&file_, -1);
        const ogg_int64_t total = api_.total(&file_, -1);
        if (!info || info->channels < 1 || info->rate < 1 || total < 0) {
            why = "the file's format cannot be read";
            return false;
        }
        fileChannels_ = info->channels;
        channels_ = std::min(fileChannels_, 2);
        convert_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels_), static_cast<int>(info->rate),
                                      AUDIO_S16SYS, static_cast<Uint8>(channels_), AudioMixer::kRate);
        if (!convert_) {
            why = SDL_GetError();
            return false;
        }
        // Multiplying first keeps the precision: 11025 frames at 22050 Hz give 11025 * 44100 /
        // 22050 = 22050 frames. Dividing the rates first would lose the fraction, as 44100 / 48000
        // is 0 in integers.
        frames = static_cast<std::size_t>(total * AudioMixer::kRate / info->rate);
        return true;
    }

    // Needs a successful Open, which makes the converter. Fewer frames than asked for means that
    // the file has ended or that decoding or converting failed.
    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        const int frameBytes = channels_ * static_cast<int>(sizeof(std::int16_t));
        const auto want = static_cast<int>(frames) * frameBytes;
        int got = 0;
        while (got < want) {
            // Rounded down to whole frames, so left and right never get split: with 4-byte stereo
            // frames, 10 available bytes count as 8.
            const int ready = SDL_AudioStreamAvailable(convert_) / frameBytes * frameBytes;
            if (ready > 0) {
                const int n =
                    SDL_AudioStreamGet(convert_, reinterpret_cast<Uint8*>(out) + got, std::min(ready, want - got));
                if (n <= 0) break;
                got += n;
                continue;
            }
            // Once the end is marked, what the flush left in the converter is still handed out
            // above before the loop stops here.
            if (ended_ || !Decode()) break;
        }
        return static_cast<std::size_t>(got / frameBytes);
    }

    bool Rewind() override {
        if (api_.seek(&file_, 0) != 0) return false;
        // Drops converted samples from the old position, which would otherwise be heard before the
        // start of the file.
        SDL_AudioStreamClear(convert_);
        ended_ = false;
        return true;
    }

    int channels() const override { return channels_; }

private:
    // Decodes the next piece of the file into the converter; at the end (or on
    // an error that cannot be skipped) flushes it and marks the end.
    bool Decode() {
        int section = 0;
        // Asks for signed 16-bit samples in the machine's own byte order, which is what
        // AUDIO_S16SYS means to the converter. The size passed and the result are in bytes, not
        // samples.
        const long n = api_.read(&file_, reinterpret_cast<char*>(raw_.data()), static_cast<int>(raw_.size() * 2),
                                 std::endian::native == std::endian::big ? 1 : 0, 2, 1, &section);
        if (n == OV_HOLE) return true;  // a gap in the stream: decoding goes on after it
        if (n <= 0) {
            ended_ = true;
            SDL_AudioStreamFlush(convert_);
            // The converter can hold back samples while it waits for more input; the flush
            // releases them. True tells Read to go round once more and fetch this tail.
            return SDL_AudioStreamAvailable(convert_) > 0;
        }
        const auto frames =
            static_cast<std::size_t>(n) / (sizeof(std::int16_t) * static_cast<std::size_t>(fileChannels_));
        if (fileChannels_ != channels_) {
            // More than two channels: the first two play.
            for (std::size_t i = 0; i < frames; ++i) {
                // Packing in place works because a frame is read at or beyond the place it is
                // written to: with six channels, frame 1 moves from samples 6 and 7 to samples 2
                // and 3.
                raw_[2 * i] = raw_[i * static_cast<std::size_t>(fileChannels_)];
                raw_[2 * i + 1] = raw_[i * static_cast<std::size_t>(fileChannels_) + 1];
            }
        }
        return SDL_AudioStreamPut(
                   convert_, raw_.data(),
                   static_cast<int>(frames * static_cast<std::size_t>(channels_) * sizeof(std::int16_t))) == 0;
    }

    const Vorbis& api_;
    OggVorbis_File file_{};
    bool opened_ = false;
    int fileChannels_ = 1;
    int channels_ = 1;
    SDL_AudioStream* convert_ = nullptr;  // the file's rate to the device's (a plain buffer when they match)
    std::array<std::int16_t, 4096> raw_{};
    bool ended_ = false;
};
}  // namespace

std::unique_ptr<PcmReader> OggFile::Open(const std::string& file, std::size_t& frames, std::string& why) {
    const Vorbis& api = Library();
    if (!api.ready) {
        why = api.why;
        return nullptr;
    }
    auto reader = std::make_unique<OggReader>(api);
    // On failure the unique_ptr destroys the half-opened reader, and why already holds the reason.
    if (!reader->Open(file, frames, why)) return nullptr;
    return reader;
}
