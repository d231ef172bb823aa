#pragma once
// What a window reports, in window terms, turned into the engine's input
// feed, screen size and focus notices. Window units have their origin at the
// top left; the engine's pixels at the bottom left, so y is flipped. Touch
// coordinates arrive normalised (0..1) and become pixels of the drawable.
// Kept free of SDL so it can be tested without a display.
#include <cstddef>
#include <cstdint>
#include <map>

namespace engine {

enum class Key;

class WindowInput {
public:
    // `windowWidth/Height` in window units, `pixelWidth/Height` the drawable
    // size (they differ on high-density displays). Zero sizes count as 1.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // button: 0 left, 1 right, 2 middle; x, y in window units from the top left.
    void MouseButton(int button, bool down, int x, int y);
    void MouseMove(int x, int y);
    enum class FingerPhase { Down, Move, Up };
    // x, y normalised 0..1 from the top left; any finger id (kept small inside).
    void Finger(FingerPhase phase, int64_t fingerId, float x, float y);
    void KeyChange(Key key, bool down);
    // Bytes as typed, at most maxBytes, stopping at a NUL; malformed UTF-8 is
    // replaced before it reaches the game.
    void Text(const char* bytes, size_t maxBytes);
    // Focus or minimise changes; the social SDK hears only real changes.
    void SetShown(bool shown);
    bool Shown() const { return shown_; }

private:
    int FingerIndex(int64_t fingerId, bool create);

    int windowWidth_ = 540, windowHeight_ = 960;
    int pixelWidth_ = 540, pixelHeight_ = 960;
    bool shown_ = true;
    std::map<int64_t, int> fingers_;
};

}  // namespace engine
