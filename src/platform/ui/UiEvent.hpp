#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// A list of actions run together (a button's onClick, a scroll view's
// onValueChanged). Actions run in the order they were added. One added while
// the list runs is first run the next time; one removed while it runs is not
// run again. Copying the list copies its actions (a copied widget keeps its
// listeners as they are).
template <class... Args>
class UiEvent {
public:
    using Action = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : actions_(other.actions_), nextId_(other.nextId_), holes_(other.holes_) {
        Compact();
    }
    // A running dispatch belongs to this object, so running_ is not copied.
    // cppcheck-suppress operatorEqVarError
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            actions_ = other.actions_;
            nextId_ = other.nextId_;
            holes_ = true;
            Compact();
        }
        return *this;
    }

    // Adds an action; the returned id removes it again.
    int AddListener(Action action) {
        const int id = nextId_++;
        actions_.push_back(Entry{id, std::make_shared<Action>(std::move(action))});
        return id;
    }
    void RemoveListener(int id) {
        for (Entry& e : actions_) {
            if (e.id == id) e.action.reset();
        }
        holes_ = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (Entry& e : actions_) e.action.reset();
        holes_ = true;
        Compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const Entry& e : actions_) n += e.action ? 1 : 0;
        return n;
    }

    void Invoke(const Args&... args) {
        ++running_;
        for (std::size_t i = 0, n = actions_.size(); i < n && i < actions_.size(); ++i) {
            // Held by a copy: an action may add to (and so move) the list while it runs.
            std::shared_ptr<Action> action = actions_[i].action;
            if (action && *action) (*action)(args...);
        }
        --running_;
        Compact();
    }

private:
    struct Entry {
        int id = 0;
        std::shared_ptr<Action> action;
    };
    void Compact() {
        if (running_ > 0 || !holes_) return;
        std::erase_if(actions_, [](const Entry& e) { return !e.action; });
        holes_ = false;
    }

    std::vector<Entry> actions_;
    int nextId_ = 1;
    int running_ = 0;
    bool holes_ = false;
};
