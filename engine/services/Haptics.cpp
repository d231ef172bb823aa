/*
 * Checks vibration requests and passes the valid ones through Accept, which stores each in a list
 * capped at kMaxRecorded and then calls the backend if one is set; refused ones only leave a
 * warning in the log.
 */
#include "engine/services/Haptics.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Requests kept for inspection; a long session must not grow without end.
constexpr size_t kMaxRecorded = 1000;

}  // namespace

Haptics& Haptics::Current() {
    static Haptics instance;
    return instance;
}

void Haptics::Vibrate(long long milliseconds) {
    if (milliseconds < 0) {
        Log::Warning("Haptics: refused a vibration of " + std::to_string(milliseconds) + " ms");
        return;
    }
    Accept({{milliseconds}, false, -1});
}

void Haptics::VibratePattern(std::vector<long long> pattern, int repeat) {
    if (pattern.empty()) {
        Log::Warning("Haptics: refused an empty vibration pattern");
        return;
    }
    if (std::any_of(pattern.begin(), pattern.end(), [](long long ms) { return ms < 0; })) {
        Log::Warning("Haptics: refused a vibration pattern with a negative duration");
        return;
    }
    // For two entries, -1, 0 and 1 pass and 2 is refused. The size is cast to int because in an
    // unsigned comparison -1 would become huge and be refused.
    if (repeat < -1 || repeat >= static_cast<int>(pattern.size())) {
        Log::Warning("Haptics: refused a vibration pattern repeating from index " + std::to_string(repeat) +
                     " of " + std::to_string(pattern.size()));
        return;
    }
    Accept({std::move(pattern), true, repeat});
}

void Haptics::SetBackend(std::function<void(const HapticRequest&)> backend) { backend_ = std::move(backend); }

void Haptics::Accept(HapticRequest request) {
    if (requests_.size() >= kMaxRecorded) requests_.erase(requests_.begin());
    requests_.push_back(std::move(request));
    // The backend gets a reference into requests_, good only until the list next changes.
    if (backend_) backend_(requests_.back());
}

}  // namespace engine
