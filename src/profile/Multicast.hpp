#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// A static change notification: any number of subscribers, called synchronously in
// the order they subscribed. Subscribers never unsubscribe; Clear exists for tests.
template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::make_shared<Handler>(std::move(handler))); }
    Multicast& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }

    // Calls every subscriber. One that subscribes during the call is first called by the next one.
    void Invoke(const Args&... args) const {
        for (std::size_t i = 0, n = handlers_.size(); i < n && i < handlers_.size(); ++i) {
            // Held by a copy: a subscriber may add to (and so move) the list while it runs.
            std::shared_ptr<Handler> handler = handlers_[i];
            (*handler)(args...);
        }
    }

    bool HasSubscribers() const { return !handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::shared_ptr<Handler>> handlers_;
};
