/*
 * Keeps 16-bit samples on disk between runs, as raw bytes without a header. Key names an entry,
 * and Load and File accept it only if its size matches the sample count the caller expects. Store
 * does not report failure, so a caller must be able to do without the entry.
 */
#include "platform/audio/PcmCache.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
// Raised when the file layout or the synthesiser's output changes, so old files are not read.
constexpr std::string_view kFormat = "starcoop-pcm-2";

std::string PathIn(const std::string& dir, const std::string& key) { return dir + "/" + key + ".pcm"; }
}  // namespace

std::string PcmCache::Key(std::string_view source, int rate) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    // Format and rate go into the key along with the source, so a change in either leads to a
    // different file name.
    mix(kFormat);
    mix(source);
    mix(std::to_string(rate));
    return fmt::format("{:016x}", h);
}

std::string PcmCache::Directory() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/starcoop/pcm";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/starcoop/pcm";
    return {};
}

std::string PcmCache::File(const std::string& key, std::size_t count) {
    const std::string dir = Directory();
    if (dir.empty()) return {};
    std::string file = PathIn(dir, key);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    // The file carries no count of its own, so its size is the check: 1000 samples must be exactly
    // 2000 bytes.
    if (ec || bytes != count * sizeof(std::int16_t)) return {};
    return file;
}

std::optional<std::vector<std::int16_t>> PcmCache::Load(const std::string& key, std::size_t count) {
    const std::string file = File(key, count);  // there, and of the right size
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples(count);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * sizeof(std::int16_t)));
    // Checked again because the file can change between the size check and the read.
    if (static_cast<std::size_t>(in.gcount()) != count * sizeof(std::int16_t) || in.peek() != EOF) return std::nullopt;
    return samples;
}

void PcmCache::Store(const std::string& key, const std::vector<std::int16_t>& samples) {
    const std::string dir = Directory();
    if (dir.empty()) return;
    std::error_code ec;
    // An error here needs no check: without the directory, opening the temporary file fails below.
    std::filesystem::create_directories(dir, ec);
    const std::string file = PathIn(dir, key);
    // Process id and buffer address keep simultaneous writers of one key, each with its own
    // vector, off each other's temporary file.
    const std::string temp = fmt::format("{}.{}-{}.tmp", file, ::getpid(), static_cast<const void*>(&samples));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // The finished file takes its real name in one step, after the block above has closed it, so
    // readers do not find a half-written entry under that name.
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}
