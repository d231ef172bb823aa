/*
 * Queues file paths in one process-wide list under a mutex: requests that pass the checks append
 * to it, and one take empties it.
 */
#include "engine/render/Screenshot.h"

#include <mutex>

#include "engine/log/LogText.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {
std::mutex pendingLock;
// Hold pendingLock for as long as the returned reference is used.
std::vector<std::string>& Pending() {
    static std::vector<std::string> pending;
    return pending;
}
}  // namespace

bool Screenshot::SaveNextFrame(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!Graphics::HasGpu())
        return fail("no screenshot of '" + LogSafe(path) + "': nothing is drawn (no window or offscreen GPU)");
    if (path.empty()) return fail("no screenshot: no file name given");
    // "shot" passes, as no extension means PNG; "shot.gif" gives an empty optional, which never
    // equals Png.
    if (ImageFileFormatFor(path) != ImageFileFormat::Png)
        return fail("no screenshot of '" + LogSafe(path) + "': not a .png file");
    std::lock_guard<std::mutex> lock(pendingLock);
    Pending().push_back(path);
    return true;
}

std::vector<std::string> Screenshot::TakePending() {
    std::lock_guard<std::mutex> lock(pendingLock);
    std::vector<std::string> out;
    // Swapping under the lock hands each request out once; later ones wait for the next take.
    out.swap(Pending());
    return out;
}

size_t Screenshot::PendingCount() {
    std::lock_guard<std::mutex> lock(pendingLock);
    return Pending().size();
}

}  // namespace engine
