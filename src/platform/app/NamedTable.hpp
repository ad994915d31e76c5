/*
 * Stores name and value pairs in one vector and scans it from the front. Set searches before it
 * adds, which keeps names unique and leaves a replaced entry in its place.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Values by name in registration order; registering a name again replaces its value.
template <class T>
class NamedTable {
public:
    void Set(std::string name, T value) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
        if (it != entries_.end()) {
            it->second = std::move(value);
        } else {
            entries_.emplace_back(std::move(name), std::move(value));
        }
    }
    // Null for an unknown name. The pointer leads into the vector, so a Set that adds a name may
    // invalidate it, and Clear does.
    T* Find(std::string_view name) {
        for (auto& [n, v] : entries_) {
            if (n == name) return &v;
        }
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : entries_) out.push_back(e.first);
        return out;
    }
    void Clear() { entries_.clear(); }

private:
    std::vector<std::pair<std::string, T>> entries_;
};
