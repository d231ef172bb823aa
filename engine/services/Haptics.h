#pragma once
// Device haptics: every accepted request is recorded and handed to a backend
// (the window driver plays it as controller rumble). Main thread only.
#include <functional>
#include <vector>

namespace engine {

struct HapticRequest {
    std::vector<long long> pattern;  // ms; a single vibration is {duration}
    bool isPattern = false;          // pattern: pause, vibrate, pause, vibrate, ...
    int repeat = -1;                 // index to loop from; -1 plays once
};

class Haptics {
public:
    // The process-wide instance.
    static Haptics& Current();

    // One vibration of `milliseconds` (e.g. 20). Negative is refused.
    void Vibrate(long long milliseconds);
    // Alternating pause and vibration durations in ms, starting with a pause
    // (e.g. {0, 20} or {20, 20}); `repeat` is the index to loop from, -1 for
    // once. Empty, negative entries or a bad index are refused.
    void VibratePattern(std::vector<long long> pattern, int repeat = -1);

    // Accepted requests, oldest first (the latest 1000).
    const std::vector<HapticRequest>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }
    // Receives every accepted request; empty: record only.
    void SetBackend(std::function<void(const HapticRequest&)> backend);

private:
    void Accept(HapticRequest request);

    std::vector<HapticRequest> requests_;
    std::function<void(const HapticRequest&)> backend_;
};

}  // namespace engine
