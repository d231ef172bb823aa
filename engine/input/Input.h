#pragma once
// Pointer, touch and key state of the current frame. Drivers (SDL, scripted)
// feed events through InputFeed; game code only reads. Screen positions are
// in pixels with the origin at the bottom left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Key {
    None, Escape, Space, Return, Backspace, Tab, Delete, Left, Right, Up, Down, Home, End,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, LeftShift, RightShift, LeftControl, RightControl,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Button 0 is the primary pointer: the left mouse button or the first touch.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();  // z = 0

    static int TouchCount();
    static Touch GetTouch(int index);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKeyDown();

    // UTF-8 text typed this frame (for input fields).
    static const std::string& InputString();
};

// Raw event intake. Events arrive between frames and count for the next one.
class InputFeed {
public:
    static void PointerDown(int button, Vector2 position);
    static void PointerUp(int button, Vector2 position);
    static void PointerMove(Vector2 position);
    static void TouchBegan(int fingerId, Vector2 position);
    static void TouchMoved(int fingerId, Vector2 position);
    static void TouchEnded(int fingerId, Vector2 position);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void Text(const std::string& utf8);
    // Releases everything held (focus loss).
    static void ReleaseAll();
};

// A tap scheduled for frames to come: down in one frame, up `holdFrames`
// frames later. Used by tests, the autopilot and headless runs.
class ScriptedInput {
public:
    static void Tap(Vector2 position, int holdFrames = 1);
    static void Press(Vector2 position);
    static void Release(Vector2 position);
    static void PressKey(Key key, int holdFrames = 1);
    static bool Idle();  // nothing scheduled
};

// Size of the drawing surface in pixels (540x960 headless unless set).
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);  // drivers only
    static bool FullScreen();
    static void SetFullScreen(bool on);
};

}  // namespace engine

namespace engine {

// Engine side: turns queued events into this frame's state.
class InputSystem {
public:
    static void BeginFrame(int64_t frame);
    static void Reset();
};

}  // namespace engine
