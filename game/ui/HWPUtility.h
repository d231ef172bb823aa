#pragma once
// Screen geometry of the markers. The camera-taking forms are pure (tests
// feed them a headless camera); the short forms use the scene's main camera.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/ui/HWPInfo.h"

class HWPUtility {
public:
    // (screen x / pixel width, screen y / pixel height, world z) of t;
    // (0.5, 0.5, 0.5) without a camera.
    static engine::Vector3 ScreenPosition(const engine::Transform& t);
    // pos (from ScreenPosition) inside the screen and t in front of the camera.
    static bool isOnScreen(const engine::Vector3& pos, const engine::Transform& t);
    static bool isOnScreen(const engine::Vector3& pos, const engine::Vector3& world, const engine::Camera& cam);
    // Where the ray from the screen centre toward (h, v) leaves the screen,
    // size / 2 inside the edge; cw, ch the camera's pixel size.
    static engine::Vector2 GetPivot(float h, float v, float size);
    static engine::Vector2 GetPivot(float h, float v, float size, float cw, float ch);
    // Pixel height / width: a direction from the centre steeper than this
    // leaves through the top or bottom edge.
    static float GetScreenSlope();
    static float GetScreenSlope(float cw, float ch);
    // Half the camera's pixel height / width, halved as integers (541 gives 270).
    static int MidlleHeight();
    static int MidlleHeight(float ch);
    static int MiddleWidth();
    static int MiddleWidth(float cw);
    static float HalfSize(float s);
    // Per axis, how far v lies before the screen centre, negative once v + size
    // reaches past it, at most 50 either way: a nudge toward the middle.
    static engine::Vector2 Marge(const engine::Vector2& v, float size);
    static engine::Vector2 Marge(const engine::Vector2& v, float size, float cw, float ch);

    static float RetineAspect();
    static engine::Rect ScalerRect(const engine::Rect& r);

    // GUI point (origin top-left) of a world point seen by cam on a sw x sh screen.
    static engine::Vector2 OnScreenPoint(const engine::Camera& cam, const engine::Vector3& world, float sw, float sh);
    // A far GUI point in the target's direction, used to aim the edge arrow
    // (also for targets behind the camera).
    static engine::Vector2 OffScreenPoint(const engine::Camera& cam, const engine::Vector3& world);
    // Degrees of the direction from the screen centre of a cw x ch camera to (x, y), y down.
    static float ArrowAngle(float x, float y, float cw, float ch);
    static float GetRotation(float x1, float y1, float x2, float y2);

    // Icon size factor of a rule at a distance.
    static float SizeFactor(HWPType type, float dist, float maxSize, float iconSize);
    // Icon side from factor and texture side, capped at maxSize.
    static float IconSide(float r, float pixels, float maxSize);
    // The distance rounded to whole metres with group separators: "1,234m".
    static std::string Meters(float dist);
    // The marker's text with the distance; offScreen puts a blank after the line break.
    static std::string DistanceText(std::string_view text, float dist, bool offScreen);
    // label moved up (GUI y grows down) until it overlaps none of `placed`,
    // so two racers side by side keep readable names.
    static engine::Rect ClearOf(engine::Rect label, const std::vector<engine::Rect>& placed);
    // label moved the shortest way (up, down, left or right) off `keep`,
    // staying on the sw x sh screen; as it is when clear or when no way fits.
    static engine::Rect OutOf(engine::Rect label, const engine::Rect& keep, float sw, float sh);
    // Alpha of color toward 0 or 1 at 0.5 per second.
    static void Pulse(HWPInfo& info, float dt);
};
