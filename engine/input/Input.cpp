/*
 * Collects raw pointer, touch, key and text events and folds them into one snapshot per frame,
 * which the getters read. Driver events wait in a queue and scripted ones in a map keyed by a
 * later frame. InputSystem::BeginFrame clears the previous frame's edges, puts due scripted events
 * behind the queued ones and applies them all in order. Everything, the screen size included,
 * lives in one static InputState without locks, so feeding, BeginFrame and reading belong on one
 * thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>

namespace engine {
namespace {

enum class EventType { PointerDown, PointerUp, PointerMove, TouchBegan, TouchMoved, TouchEnded, KeyDown, KeyUp, Text, ReleaseAll };

// One shape serves every event type: `code` is ignored by PointerMove, Text and ReleaseAll, and
// `text` is read for Text alone.
struct Event {
    EventType type;
    int code = 0;  // button, finger or key
    Vector2 position;
    std::string text;
};

constexpr int kButtons = 3;
// Count has to stay the last Key, since it sizes the key arrays and bounds ValidKey.
constexpr size_t kKeys = static_cast<size_t>(Key::Count);

// What holds a pointer button: the mouse, the primary finger, or both. The
// button is held while any source holds it, and goes down or up only when
// the first source presses or the last one lets go.
enum Source : uint8_t { kMouse = 1, kFinger = 2 };

// `held` and `keyHeld` carry over between frames, while the down and up arrays are edges that last
// one frame. A press and release in one batch leave both edges set with `held` false.
struct InputState {
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<uint8_t, kButtons> sources{};
    Vector2 pointer;
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::vector<Touch> touches;
    // The finger that drives button 0, or -1 when none does.
    int primaryFinger = -1;
    std::string text;
    std::vector<Event> queue;
    // The map's ordering matters: BeginFrame takes due entries from the front and stops at the
    // first later frame.
    std::map<int64_t, std::vector<Event>> scripted;  // frame -> events
    // Last number given to BeginFrame; scripted input is scheduled relative to it.
    int64_t frame = 0;
    int width = 540, height = 960;
    bool fullScreen = false;
};

InputState& S() {
    static InputState s;
    return s;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
bool ValidKey(int k) { return k >= 0 && k < static_cast<int>(kKeys); }
bool ValidKey(Key k) { return ValidKey(static_cast<int>(k)); }
// Finished touches stay in the list until the next BeginFrame, so an ended touch and a new one can
// share a finger id. Events must change the live one only.
bool Live(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

// With the mouse already holding button 0 (sources 1), a finger press makes sources 3 and raises
// no second down edge.
void Press(InputState& s, int button, uint8_t source, Vector2 position) {
    if (!ValidButton(button)) return;
    if (s.sources[button] == 0) s.down[button] = true;
    s.sources[button] |= source;
    s.held[button] = true;
    s.pointer = position;
}

// From sources 3, the mouse letting go leaves 2 and the button stays held; the finger letting go
// then gives 0 and the up edge. A source that was not holding the button just moves the pointer.
void Release(InputState& s, int button, uint8_t source, Vector2 position) {
    if (!ValidButton(button)) return;
    if (s.sources[button] & source) {
        s.sources[button] &= static_cast<uint8_t>(~source);
        if (s.sources[button] == 0) s.up[button] = true;
    }
    s.held[button] = s.sources[button] != 0;
    s.pointer = position;
}

void Apply(InputState& s, const Event& e) {
    switch (e.type) {
        case EventType::PointerDown: Press(s, e.code, kMouse, e.position); break;
        case EventType::PointerUp: Release(s, e.code, kMouse, e.position); break;
        case EventType::PointerMove: s.pointer = e.position; break;
        case EventType::TouchBegan: {
            auto same = std::find_if(s.touches.begin(), s.touches.end(),
                                     [&](const Touch& t) { return t.fingerId == e.code && Live(t); });
            if (same != s.touches.end()) {
                // A begin without an end before it (a lost event): the same finger again.
                same->deltaPosition = e.position - same->position;
                same->position = e.position;
                break;
            }
            s.touches.push_back({e.code, e.position, {}, TouchPhase::Began});
            // Only a finger that lands while there is no primary one takes over the pointer.
            // Fingers already resting are not promoted when the primary lifts; the next new touch
            // is.
            if (s.primaryFinger < 0) {
                s.primaryFinger = e.code;
                Press(s, 0, kFinger, e.position);
            }
            break;
        }
        case EventType::TouchMoved:
            for (auto& t : s.touches) {
                if (t.fingerId != e.code || !Live(t)) continue;
                t.deltaPosition = e.position - t.position;
                t.position = e.position;
                // A touch that begins and moves within one frame keeps Began, so game code does
                // not miss its start.
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            }
            if (e.code == s.primaryFinger) s.pointer = e.position;
            break;
        case EventType::TouchEnded:
            for (auto& t : s.touches) {
                if (t.fingerId != e.code || !Live(t)) continue;
                t.position = e.position;
                t.phase = TouchPhase::Ended;
            }
            if (e.code == s.primaryFinger) {
                s.primaryFinger = -1;
                Release(s, 0, kFinger, e.position);
            }
            break;
        case EventType::KeyDown: {
            // Codes outside the Key list (a bad cast, a new driver) press nothing.
            if (!ValidKey(e.code)) break;
            auto k = static_cast<size_t>(e.code);
            // Repeated KeyDown events for a key that is already held raise no further edge.
            if (!s.keyHeld[k]) s.keyDown[k] = true;
            s.keyHeld[k] = true;
            break;
        }
        case EventType::KeyUp: {
            if (!ValidKey(e.code)) break;
            auto k = static_cast<size_t>(e.code);
            // An up without a matching down, such as one arriving after ReleaseAll, raises no
            // edge.
            if (s.keyHeld[k]) s.keyUp[k] = true;
            s.keyHeld[k] = false;
            break;
        }
        case EventType::Text: s.text += e.text; break;
        case EventType::ReleaseAll:
            for (int b = 0; b < kButtons; ++b) {
                if (s.held[b]) s.up[b] = true;
                s.held[b] = false;
                // With the sources cleared, the real PointerUp that may follow finds nothing to
                // release and raises no second up edge.
                s.sources[b] = 0;
            }
            for (size_t k = 0; k < kKeys; ++k) {
                if (s.keyHeld[k]) s.keyUp[k] = true;
                s.keyHeld[k] = false;
            }
            for (auto& t : s.touches) t.phase = TouchPhase::Canceled;
            s.primaryFinger = -1;
            break;
    }
}

void Queue(Event e) { S().queue.push_back(std::move(e)); }

// Events filed under the same frame keep the order in which they were scheduled.
void Schedule(int64_t frame, Event e) { S().scripted[frame].push_back(std::move(e)); }

}  // namespace

bool Input::GetMouseButton(int button) { return ValidButton(button) && S().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().up[button]; }
Vector3 Input::MousePosition() { return {S().pointer.x, S().pointer.y, 0}; }
// Touches that ended or were cancelled this frame still count.
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
// Returns a copy. An index out of range yields a default Touch (finger 0, phase Began), so callers
// should stay below TouchCount.
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
bool Input::GetKey(Key key) { return ValidKey(key) && S().keyHeld[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return ValidKey(key) && S().keyDown[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return ValidKey(key) && S().keyUp[static_cast<size_t>(key)]; }
// Pointer buttons count too, and so does the primary finger, through button 0.
bool Input::AnyKeyDown() {
    auto& s = S();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; });
}
// The reference points at live state that the next BeginFrame clears; copy the text to keep it.
const std::string& Input::InputString() { return S().text; }

void InputFeed::PointerDown(int button, Vector2 position) { Queue({EventType::PointerDown, button, position, {}}); }
void InputFeed::PointerUp(int button, Vector2 position) { Queue({EventType::PointerUp, button, position, {}}); }
void InputFeed::PointerMove(Vector2 position) { Queue({EventType::PointerMove, 0, position, {}}); }
void InputFeed::TouchBegan(int fingerId, Vector2 position) { Queue({EventType::TouchBegan, fingerId, position, {}}); }
void InputFeed::TouchMoved(int fingerId, Vector2 position) { Queue({EventType::TouchMoved, fingerId, position, {}}); }
void InputFeed::TouchEnded(int fingerId, Vector2 position) { Queue({EventType::TouchEnded, fingerId, position, {}}); }
void InputFeed::KeyDown(Key key) { Queue({EventType::KeyDown, static_cast<int>(key), {}, {}}); }
void InputFeed::KeyUp(Key key) { Queue({EventType::KeyUp, static_cast<int>(key), {}, {}}); }
void InputFeed::Text(const std::string& utf8) { Queue({EventType::Text, 0, {}, utf8}); }
// Queued like the rest, so presses fed after it in the same batch still take effect.
void InputFeed::ReleaseAll() { Queue({EventType::ReleaseAll, 0, {}, {}}); }

// Called in frame 10 with holdFrames 1, this presses in frame 11 and releases in 12. With 0 or
// less both fall in frame 11, the press first, so that frame shows both edges.
void ScriptedInput::Tap(Vector2 position, int holdFrames) {
    int64_t next = S().frame + 1;
    Schedule(next, {EventType::PointerDown, 0, position, {}});
    Schedule(next + std::max(holdFrames, 0), {EventType::PointerUp, 0, position, {}});
}
void ScriptedInput::Press(Vector2 position) { Schedule(S().frame + 1, {EventType::PointerDown, 0, position, {}}); }
void ScriptedInput::Release(Vector2 position) { Schedule(S().frame + 1, {EventType::PointerUp, 0, position, {}}); }
// A key is held for at least one frame: called in frame 10 with holdFrames 0, it goes down in 11
// and up in 12.
void ScriptedInput::PressKey(Key key, int holdFrames) {
    int64_t next = S().frame + 1;
    Schedule(next, {EventType::KeyDown, static_cast<int>(key), {}, {}});
    Schedule(next + std::max(holdFrames, 1), {EventType::KeyUp, static_cast<int>(key), {}, {}});
}
bool ScriptedInput::Idle() { return S().scripted.empty(); }

// Call once per frame, before game code reads input; a second call would wipe the edges the first
// one produced.
void InputSystem::BeginFrame(int64_t frame) {
    InputState& s = S();
    s.frame = frame;
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.text.clear();
    // These touches have been visible for one frame with their final phase. They go before the
    // loop below, which would otherwise turn them back into Stationary.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Scripted events due now (or overdue, if frames were skipped).
    while (!s.scripted.empty() && s.scripted.begin()->first <= frame) {
        // With entries for frames 10, 11 and 15, frame 12 takes 10 and then 11 and leaves 15.
        for (auto& e : s.scripted.begin()->second) s.queue.push_back(std::move(e));
        s.scripted.erase(s.scripted.begin());
    }
    auto queue = std::move(s.queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new events
    // arrive.
    s.queue.clear();
    for (auto& e : queue) Apply(s, e);
}

// Drops queued and scripted events with the rest of the state and restarts the frame number at 0.
// The surface size is carried over because drivers set it, not events.
void InputSystem::Reset() {
    int w = S().width, h = S().height;
    S() = InputState{};
    S().width = w;
    S().height = h;
}

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return 160.0f; }
void Screen::SetSize(int width, int height) {
    // A minimised or 1x1 window must never give a zero size to divide by.
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
}
bool Screen::FullScreen() { return S().fullScreen; }
void Screen::SetFullScreen(bool on) { S().fullScreen = on; }

}  // namespace engine
