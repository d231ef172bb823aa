#pragma once

namespace content {

// "FirstLook": a show-case of the renderer and UI toolkit until the race
// scene draws: the track with coloured tiles, two box-and-cylinder cars, a
// camera behind and above the player's car, a HUD with text (the player's
// speed), a filled bar and three buttons that repaint the car. The cars lap
// the track without end, so it serves as an attract screen.
void RegisterFirstLookScene();

// Colour of the player's car body in the scene (what the buttons change).
inline constexpr const char* kFirstLookCarBody = "Player/Body";

}  // namespace content
