#include "platform/tasks/CallNames.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace {
constexpr std::size_t kNames = 256;
constexpr std::size_t kChunkBytes = 8192;

struct NameStore {
    // Sorted views of the names, into chunks that never move.
    std::vector<std::string_view> sorted;
    std::vector<std::unique_ptr<char[]>> chunks;
    std::size_t chunkBytes = 0, used = 0;  // of the last chunk

    NameStore() {
        sorted.reserve(kNames);
        chunks.reserve(16);
        AddChunk(kChunkBytes);
    }
    void AddChunk(std::size_t bytes) {
        chunks.push_back(std::make_unique<char[]>(bytes));
        chunkBytes = bytes;
        used = 0;
    }
    std::string_view Store(std::string_view name) {
        if (chunkBytes - used < name.size()) AddChunk(std::max(kChunkBytes, name.size()));
        char* at = chunks.back().get() + used;
        std::copy(name.begin(), name.end(), at);
        used += name.size();
        return {at, name.size()};
    }
};

// Made before main, so that its room is there before the first tick.
NameStore store;
}  // namespace

std::string_view CallNames::Intern(std::string_view name) {
    auto it = std::lower_bound(store.sorted.begin(), store.sorted.end(), name);
    if (it != store.sorted.end() && *it == name) return *it;
    return *store.sorted.insert(it, store.Store(name));
}
