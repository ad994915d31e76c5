/*
 * Builds read-only SDL_RWops whose bytes are a generated WAV header followed by samples from
 * memory or a file. OverMemory and OverFile fill a Source, and Make hangs it on the SDL_RWops with
 * the callbacks below. SDL then calls Size, Seek, Read and Close, which find their state again
 * through Of. One position, counted from the header's first byte, serves both parts.
 */
#include "platform/audio/WavStream.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {
constexpr std::size_t kHeaderBytes = WavStream::kHeaderBytes;

// Owned by its SDL_RWops and deleted in Close. The file is owned too, but the memory stays the
// caller's.
struct Source {
    std::array<std::uint8_t, kHeaderBytes> header{};
    const std::uint8_t* memory = nullptr;  // the samples, or
    SDL_RWops* file = nullptr;             // a raw sample file
    Sint64 bodyBytes = 0;
    Sint64 at = 0;  // read position in the whole (header + samples)
};

Source& Of(SDL_RWops* rw) { return *static_cast<Source*>(rw->hidden.unknown.data1); }

// Writes the lowest byte first on any machine: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void Put(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void WriteHeader(Source& s, std::size_t count, int channels, int rate) {
    s.header = WavStream::Header(count, channels, rate);
    s.bodyBytes = static_cast<Sint64>(count * 2);
}

Sint64 SDLCALL Size(SDL_RWops* rw) { return static_cast<Sint64>(kHeaderBytes) + Of(rw).bodyBytes; }

Sint64 SDLCALL Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    Source& s = Of(rw);
    // Any other whence counts from the end. A position past the end is accepted, and Read then
    // gives 0 bytes there.
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.at : Size(rw);
    const Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("WavStream: seek before the start");
    s.at = to;
    return s.at;
}

size_t SDLCALL Read(SDL_RWops* rw, void* out, size_t size, size_t count) {
    Source& s = Of(rw);
    if (size == 0 || count == 0) return 0;
    const Sint64 end = Size(rw);
    // Clamped to what is left, so the loop below never copies beyond the samples. A read of 100
    // bytes from position 0 takes 44 from the header, then 56 from the body.
    const Sint64 want = std::min<Sint64>(static_cast<Sint64>(size * count), std::max<Sint64>(0, end - s.at));
    auto* dst = static_cast<std::uint8_t*>(out);
    Sint64 done = 0;
    while (done < want) {
        const Sint64 pos = s.at + done;
        if (pos < static_cast<Sint64>(kHeaderBytes)) {
            const Sint64 n = std::min<Sint64>(want - done, static_cast<Sint64>(kHeaderBytes) - pos);
            std::memcpy(dst + done, s.header.data() + pos, static_cast<std::size_t>(n));
            done += n;
            continue;
        }
        const Sint64 bodyAt = pos - static_cast<Sint64>(kHeaderBytes);
        const Sint64 n = want - done;
        if (s.memory) {
            std::memcpy(dst + done, s.memory + bodyAt, static_cast<std::size_t>(n));
            done += n;
        } else {
            // The file holds samples alone, so its offsets are 44 bytes behind the reader's.
            if (SDL_RWseek(s.file, bodyAt, RW_SEEK_SET) < 0) break;
            const size_t got = SDL_RWread(s.file, dst + done, 1, static_cast<size_t>(n));
            done += static_cast<Sint64>(got);
            if (got < static_cast<size_t>(n)) break;  // the file was cut short under us
        }
    }
    s.at += done;
    // SDL expects whole items, while the position moves by bytes: 10 bytes read as 4-byte items
    // count as 2.
    return static_cast<size_t>(done / static_cast<Sint64>(size));
}

size_t SDLCALL Write(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("WavStream: read only");
    return 0;
}

int SDLCALL Close(SDL_RWops* rw) {
    if (!rw) return 0;
    Source* s = &Of(rw);
    if (s->file) SDL_RWclose(s->file);
    delete s;
    SDL_FreeRW(rw);
    return 0;
}

// Takes ownership of `s` even on failure, so callers have nothing to free when it returns nullptr.
SDL_RWops* Make(Source* s) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        if (s->file) SDL_RWclose(s->file);
        delete s;
        return nullptr;
    }
    rw->size = Size;
    rw->seek = Seek;
    rw->read = Read;
    rw->write = Write;
    rw->close = Close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = s;
    return rw;
}
}  // namespace

std::array<std::uint8_t, WavStream::kHeaderBytes> WavStream::Header(std::size_t count, int channels, int rate) {
    const auto data = static_cast<std::uint32_t>(count * 2);
    std::array<std::uint8_t, kHeaderBytes> header{};
    std::uint8_t* h = header.data();
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36 plus the data. 1000 samples give 2000
    // data bytes and 2036 here.
    Put(h + 4, 36 + data, 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put(h + 16, 16, 4);
    Put(h + 20, 1, 2);  // PCM
    Put(h + 22, static_cast<std::uint32_t>(channels), 2);
    Put(h + 24, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame below: 44100 Hz stereo gives 176400 and 4.
    Put(h + 28, static_cast<std::uint32_t>(rate * channels * 2), 4);
    Put(h + 32, static_cast<std::uint32_t>(channels * 2), 2);
    Put(h + 34, 16, 2);
    std::memcpy(h + 36, "data", 4);
    Put(h + 40, data, 4);
    return header;
}

bool WavStream::NativeIsWavOrder() { return std::endian::native == std::endian::little; }

SDL_RWops* WavStream::OverMemory(const std::int16_t* data, std::size_t count, int channels, int rate) {
    // Read copies sample bytes as they are, so on a big-endian machine each sample would come out
    // swapped.
    if (!NativeIsWavOrder()) return nullptr;
    auto* s = new Source();
    WriteHeader(*s, count, channels, rate);
    s->memory = reinterpret_cast<const std::uint8_t*>(data);
    return Make(s);
}

SDL_RWops* WavStream::OverFile(const std::string& file, std::size_t count, int channels, int rate) {
    if (!NativeIsWavOrder()) return nullptr;
    // Opened before the Source is allocated, so a failed open leaves nothing to clean up.
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) return nullptr;
    auto* s = new Source();
    WriteHeader(*s, count, channels, rate);
    s->file = in;
    return Make(s);
}
