#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Synthesised PCM kept on disk between runs, in the user's cache folder
// ($XDG_CACHE_HOME/starcoop/pcm, else ~/.cache/starcoop/pcm), one file per
// key. Keys come from the hash of what the samples were made from, so a
// changed sound description simply makes a new file. A missing, short or
// unreadable file is a miss; a failed write is silent (the cache only saves
// time).
class PcmCache {
public:
    // A key for samples made from `source` at `rate`: hex of a 64-bit FNV-1a hash.
    static std::string Key(std::string_view source, int rate);
    // The folder the files go in ("" if there is no home folder to put it in).
    static std::string Directory();
    // The file holding `key`'s samples if it holds exactly `count` of them, else "".
    static std::string File(const std::string& key, std::size_t count);
    // The cached samples of `key` if there are exactly `count` of them.
    static std::optional<std::vector<std::int16_t>> Load(const std::string& key, std::size_t count);
    // Writes the samples (to a temporary file renamed into place, so a reader never sees half a file).
    static void Store(const std::string& key, const std::vector<std::int16_t>& samples);
};
