#pragma once
// Internal to engine/physics: pairs of colliders that touch step after step
// and the Enter, Stay and Exit calls they owe. The trigger pass and the solid
// contact pass each keep one.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine::physics {

enum class PairEvent { Enter, Stay, Exit };

// What every tracked pair holds; a pass's pair may add its own fields.
struct PairKey {
    int idA = 0, idB = 0;  // collider instance ids, idA < idB
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool announced = false;  // its Enter went out, so it owes an Exit

    // The pair of two colliders, the lower id first.
    static PairKey Of(Collider& x, Collider& y) {
        const bool swap = y.GetInstanceID() < x.GetInstanceID();
        Collider& first = swap ? y : x;
        Collider& second = swap ? x : y;
        return {first.GetInstanceID(), second.GetInstanceID(), &first, &second};
    }
    // Ordered by idA, then idB (ids are positive: one comparison of both).
    uint64_t Key() const { return uint64_t{static_cast<uint32_t>(idA)} << 32 | static_cast<uint32_t>(idB); }
    bool operator<(const PairKey& o) const { return Key() < o.Key(); }
    bool operator==(const PairKey& o) const { return Key() == o.Key(); }
};

// `Send` is called once per half of an event:
//   send(PairEvent kind, Collider& self, Collider& other, const Pair* pair, bool selfIsA)
// `pair` is the pair as it stood when its event began (null for an Exit).
template <class Pair>
class PairTracker {
public:
    // Emptied, for the pass to fill with the pairs touching after this step,
    // sorted, one entry per pair; then Update.
    std::vector<Pair>& NextPairs() {
        next_.clear();
        return next_;
    }

    // The pairs now against those of the step before: an Enter, Stay or Exit
    // for each, in pair order, both halves of an event together so neither
    // side hears an Exit it never entered. A pair that stays keeps whether it
    // was announced.
    template <class Send>
    void Update(Send&& send) {
        Diff();
        const uint64_t version = version_;
        for (const Event& e : events_) {
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            if (!a || !b) continue;
            if (e.kind == PairEvent::Exit) {
                // Ended in the step: both hear it, even if a handler has removed one since.
                SendExit(e, send);
                continue;
            }
            // Gone when an earlier handler in this pass removed one of the two
            // (while nothing was removed, the pair is where the diff left it).
            Pair* pair = version == version_ ? &open_[e.index] : Find(a->GetInstanceID(), b->GetInstanceID());
            if (!pair) continue;
            if (e.kind == PairEvent::Enter) pair->announced = true;
            const Pair snapshot = *pair;
            delivering_ = true;
            deliveringA_ = snapshot.idA;
            deliveringB_ = snapshot.idB;
            const uint64_t freed = detail::objectsFreed;
            send(e.kind, *a, *b, &snapshot, true);
            // Unless the handler freed something, both are still there.
            if (freed == detail::objectsFreed || ((a = e.a.Get()) && (b = e.b.Get())))
                send(e.kind, *b, *a, &snapshot, false);
            delivering_ = false;
            while (!deferredExits_.empty()) {
                const Event x = deferredExits_.back();
                deferredExits_.pop_back();
                SendExit(x, send);
            }
        }
    }

    // A collider leaves: the Exits its announced pairs owe go out now, the
    // other side first; the pair whose event is being delivered waits until
    // both halves of that event went out.
    template <class Send>
    void Drop(Collider& c, Send&& send) {
        if (open_.empty()) return;
        ++version_;
        std::vector<Pair> gone;
        std::erase_if(open_, [&](const Pair& p) {
            if (p.a != &c && p.b != &c) return false;
            gone.push_back(p);
            return true;
        });
        for (const Pair& p : gone) {
            if (!p.announced) continue;  // its Enter never went out: nothing to leave
            if (delivering_ && p.idA == deliveringA_ && p.idB == deliveringB_) {
                deferredExits_.push_back({PairEvent::Exit, p.a, p.b});
                continue;
            }
            const bool cIsA = p.a == &c;
            Collider& other = cIsA ? *p.b : *p.a;
            send(PairEvent::Exit, other, c, nullptr, !cIsA);
            send(PairEvent::Exit, c, other, nullptr, cIsA);
        }
    }

    // The open pair of two colliders by their ids (idA < idB), or null.
    Pair* Find(int idA, int idB) {
        Pair key;
        key.idA = idA;
        key.idB = idB;
        auto it = std::lower_bound(open_.begin(), open_.end(), key);
        return it != open_.end() && *it == key ? &*it : nullptr;
    }

    size_t Size() const { return open_.size(); }
    bool Empty() const { return open_.empty(); }

private:
    struct Event {
        PairEvent kind = PairEvent::Enter;
        Ref<Collider> a, b;
        size_t index = 0;  // of an Enter's or Stay's pair in open_
    };

    // Both sorted; `next_` becomes the open list and `open_` the next step's scratch.
    void Diff() {
        ++version_;
        events_.clear();
        size_t i = 0, j = 0;
        while (i < open_.size() || j < next_.size()) {
            if (j == next_.size() || (i < open_.size() && open_[i] < next_[j])) {
                events_.push_back({PairEvent::Exit, open_[i].a, open_[i].b});
                ++i;
            } else if (i == open_.size() || next_[j] < open_[i]) {
                events_.push_back({PairEvent::Enter, next_[j].a, next_[j].b, j});
                ++j;
            } else {
                events_.push_back({PairEvent::Stay, next_[j].a, next_[j].b, j});
                next_[j].announced = open_[i].announced;
                ++i;
                ++j;
            }
        }
        open_.swap(next_);
    }

    template <class Send>
    static void SendExit(const Event& e, Send& send) {
        if (Collider* a = e.a.Get(); a && e.b.Get()) send(PairEvent::Exit, *a, *e.b.Get(), nullptr, true);
        if (Collider* b = e.b.Get(); b && e.a.Get()) send(PairEvent::Exit, *b, *e.a.Get(), nullptr, false);
    }

    std::vector<Pair> open_, next_;
    std::vector<Event> events_;
    uint64_t version_ = 0;  // counts the changes of open_ (each diff, each drop)
    bool delivering_ = false;
    int deliveringA_ = 0, deliveringB_ = 0;
    std::vector<Event> deferredExits_;
};

}  // namespace engine::physics
