#pragma once
// Screenshots the game itself asks for: the next frame the drawing backend
// draws (to the window or offscreen) is saved as a PNG once it is complete.
// Headless there is no frame to save, and the request is refused.
#include <string>
#include <vector>

namespace engine {

class Screenshot {
public:
    // Saves the next drawn frame to `path` (a .png; its folder must exist).
    // False with the reason in *error when nothing draws or the path is no
    // PNG; a failure to write later is logged by the backend.
    static bool SaveNextFrame(const std::string& path, std::string* error = nullptr);
    // Paths waiting for a frame; the backend takes them after each frame.
    static std::vector<std::string> TakePending();
    static size_t PendingCount();
};

}  // namespace engine
