#pragma once
// A value stamped with the game time at which it was set. The game
// controller's timed setter (VarTimeSet) uses the stamp to let a later
// request cancel an earlier one.
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Time.h"

template <class T>
struct VarTime {
    T value{};
    float time = 0;  // game time in seconds at which `value` was set

    VarTime() = default;
    VarTime(T v, float t) { Set(std::move(v), t); }

    void Set(T v) { Set(std::move(v), engine::Time::GameTime()); }
    void Set(T v, float t) {
        value = std::move(v);
        time = t;
    }
    // Asks the game controller to set the VarTime field `name` of `obj` to
    // `value` after `delay` seconds of scaled time (defined with the
    // controller, in GameController.h).
    static void Set(engine::Object& obj, const std::string& name, T value, float delay);
};
