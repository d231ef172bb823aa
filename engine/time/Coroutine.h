#pragma once
// Timed sequences as C++20 coroutines. A member function returning Coroutine
// is started with Behaviour::StartCoroutine and may co_await:
//   co_await Wait(0.25f);            scaled seconds (stops while time scale is 0)
//   co_await WaitRealtime(1.0f);     unscaled seconds
//   co_await NextFrame();            resumes after Update of the next frame
//   co_await WaitForFixedUpdate();   resumes after the next physics step
//   co_await WaitForEndOfFrame();    resumes at the end of this frame
//   co_await WaitUntil(predicate);   checked once per frame after Update
// A coroutine belongs to its behaviour and stops for good when that
// behaviour's object is destroyed or deactivated.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/time/CoroutineSupport.h"

namespace engine {

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, FixedUpdate, EndOfFrame, Until };

struct CoroutinePromise;

// The return type of a coroutine function. Move-only; owns the coroutine
// until StartCoroutine takes it.
class Coroutine {
public:
    using promise_type = CoroutinePromise;
    using Handle = co::coroutine_handle<CoroutinePromise>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

struct CoroutinePromise {
    WaitKind waitKind = WaitKind::None;
    double waitUntil = 0;        // game or real time, by kind
    int64_t suspendFrame = 0;    // frame in which it suspended
    int64_t suspendFixedStep = 0;
    std::function<bool()> until;

    Coroutine get_return_object() { return Coroutine(Coroutine::Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
    std::exception_ptr exception;
};

// One awaitable type for every kind of wait, so waits can be kept as plain
// values (the game's reusable 0.1 s, 0.25 s ... waits).
struct WaitFor {
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitFor Wait(float scaledSeconds) { return {WaitKind::ScaledTime, scaledSeconds, {}}; }
inline WaitFor WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline WaitFor NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitFor WaitForFixedUpdate() { return {WaitKind::FixedUpdate, 0, {}}; }
inline WaitFor WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitFor WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }

// Identifies a started coroutine for StopCoroutine; 0 = none.
struct CoroutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CoroutineId&) const = default;
};

}  // namespace engine
