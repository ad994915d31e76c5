#pragma once

#include <type_traits>

// A member that stays with its object: a copy of the owner starts from T{}
// instead. For handles into registries and other bookkeeping that would point
// at the wrong object if a copy took it over. Reads and assigns like a T
// (components are never assigned to one another, so neither is this).
template <class T>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(T value) : value_(value) {}  // NOLINT: reads like the value it holds
    NotCopied(const NotCopied& /*other*/) {}
    NotCopied& operator=(const NotCopied&) = delete;
    NotCopied& operator=(T value) {
        value_ = value;
        return *this;
    }

    operator T() const { return value_; }  // NOLINT: reads like the value it holds
    T operator->() const requires std::is_pointer_v<T> { return value_; }

private:
    T value_{};
};
