// The frame's input state built from queued events: presses that start and
// end between two frames, a mouse and a finger on the primary pointer at
// once, and keys the engine does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

struct PointerState {
    bool held, down, up;
    bool operator==(const PointerState&) const = default;
};

PointerState Primary() { return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)}; }

struct InputQueueTest : ::testing::Test {
    Engine engine;
    // Runs a frame after queueing `events`, then reads the primary pointer.
    template <class Fn>
    PointerState FrameAfter(Fn&& events) {
        events();
        engine.Frame(1.0 / 60.0);
        return Primary();
    }
};

}  // namespace

TEST_F(InputQueueTest, PressAndReleaseBetweenTwoFramesShowBoth) {
    EXPECT_EQ(FrameAfter([] {
                  InputFeed::PointerDown(0, {10, 10});
                  InputFeed::PointerUp(0, {10, 10});
              }),
              (PointerState{false, true, true}));
    EXPECT_EQ(FrameAfter([] {}), (PointerState{false, false, false}));
    InputFeed::PointerDown(0, {10, 10});
    engine.Frame(1.0 / 60.0);
    // Released and pressed again: still held, with both edges seen.
    EXPECT_EQ(FrameAfter([] {
                  InputFeed::PointerUp(0, {10, 10});
                  InputFeed::PointerDown(0, {20, 20});
              }),
              (PointerState{true, true, true}));
}

TEST_F(InputQueueTest, MouseAndFingerShareThePrimaryPointer) {
    struct Step {
        const char* what;
        void (*events)();
        PointerState expected;
    };
    const Step steps[] = {
        {"mouse down", [] { InputFeed::PointerDown(0, {1, 1}); }, {true, true, false}},
        {"finger down while the mouse holds", [] { InputFeed::TouchBegan(7, {2, 2}); }, {true, false, false}},
        {"finger up, mouse still holds", [] { InputFeed::TouchEnded(7, {2, 2}); }, {true, false, false}},
        {"mouse up", [] { InputFeed::PointerUp(0, {1, 1}); }, {false, false, true}},
        {"finger down alone", [] { InputFeed::TouchBegan(8, {3, 3}); }, {true, true, false}},
        {"mouse down and up while the finger holds", [] {
             InputFeed::PointerDown(0, {1, 1});
             InputFeed::PointerUp(0, {1, 1});
         }, {true, false, false}},
        {"finger up", [] { InputFeed::TouchEnded(8, {3, 3}); }, {false, false, true}},
    };
    for (const Step& step : steps) EXPECT_EQ(FrameAfter(step.events), step.expected) << step.what;
}

TEST_F(InputQueueTest, FocusLossReleasesEverySource) {
    InputFeed::PointerDown(0, {1, 1});
    InputFeed::TouchBegan(3, {2, 2});
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(FrameAfter([] { InputFeed::ReleaseAll(); }), (PointerState{false, false, true}));
    // A finger that lifts after the focus came back does not release twice.
    EXPECT_EQ(FrameAfter([] { InputFeed::TouchEnded(3, {2, 2}); }), (PointerState{false, false, false}));
    EXPECT_EQ(FrameAfter([] { InputFeed::PointerDown(0, {1, 1}); }), (PointerState{true, true, false}));
}

TEST_F(InputQueueTest, UnknownKeysPressNothing) {
    InputFeed::KeyDown(static_cast<Key>(500));
    InputFeed::KeyDown(static_cast<Key>(-3));
    InputFeed::KeyDown(Key::Count);
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(Input::AnyKeyDown());
    for (Key k : {Key::None, Key::RightControl, Key::Escape}) EXPECT_FALSE(Input::GetKey(k));
    EXPECT_FALSE(Input::GetKey(static_cast<Key>(500)));
}
