#pragma once
// A list of listeners a widget calls when something happens (a click, a new
// value). Listeners may add or remove listeners while being called; those
// changes apply from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener in the order they were added.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
