// Draws the desktop icon from the game's own templates: the player's car on
// dirt tyres, on a dirt tile. One frame is rendered large and shrunk to each
// icon size, so the small ones stay smooth, and the corners are rounded off.
//   tread_icon OUTDIR    writes OUTDIR/tread-<size>.png for 64, 128, 256, 512
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/art/SceneArt.h"
#include "content/templates/CarTemplates.h"
#include "content/templates/Templates.h"
#include "engine/app/Engine.h"
#include "engine/app/window/WindowApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture2D.h"
#include "game/car/Player.h"

namespace {

using namespace engine;

constexpr int kSizes[] = {64, 128, 256, 512};
constexpr int kLarge = 2048;  // a multiple of every size

void BuildIconScene() {
    content::art::BuildSkyAndSun();
    content::art::BuildGround();
    Ref<GameObject> tile =
        Instantiate(Resources::Load(content::kTilePaths[1]), Vector3(0, -20, -20), Quaternion::identity);
    // Its sign names the terrain: words have no place on an icon.
    if (Transform* sign = tile->GetTransform().GetChild(7)) sign->GetGameObject().SetActive(false);
    Player& car = content::BuildCar("Player", 0, Color(0.9f, 0.18f, 0.15f), "");
    car.MountKind(1);
    // No race around it: the car only stands on its wheels.
    car.SetEnabled(false);
    GameObject& cam = content::art::BuildCamera({-5.6f, 3.6f, 6.6f}, {0.1f, 0.8f, 0.2f});
    cam.GetComponent<Camera>()->fieldOfView = 33;
}

// Mean of each factor x factor block, then rounded corners with a soft edge.
std::vector<uint8_t> Shrink(const std::vector<uint8_t>& big, int bigSide, int side) {
    const int f = bigSide / side;
    const float radius = side * 0.18f;
    std::vector<uint8_t> out(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float sum[3] = {0, 0, 0};
            for (int by = 0; by < f; ++by)
                for (int bx = 0; bx < f; ++bx) {
                    const size_t i = (static_cast<size_t>(y * f + by) * bigSide + static_cast<size_t>(x * f + bx)) * 4;
                    for (int c = 0; c < 3; ++c) sum[c] += big[i + c];
                }
            // Distance past the corner circle's edge, in pixels.
            const float cx = std::clamp(x + 0.5f, radius, side - radius);
            const float cy = std::clamp(y + 0.5f, radius, side - radius);
            const float past = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            const float alpha = std::clamp(0.5f - past, 0.0f, 1.0f);
            uint8_t* px = &out[(static_cast<size_t>(y) * side + x) * 4];
            for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(std::lround(sum[c] / float(f * f)));
            px[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tread_icon OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::string frame = (dir / "frame.png").string();
    {
        Engine engine;
        content::RegisterAll();
        SceneManager::RegisterScene("Icon", &BuildIconScene);
        SceneManager::LoadScene("Icon");
        // A second of physics: the car settles on its suspension.
        if (int rc = RenderScreenshot(engine, frame, 1.0, kLarge, kLarge); rc != 0) return rc;
    }
    std::string error;
    std::shared_ptr<Texture2D> big = Texture2D::Load(frame, &error);
    std::error_code ec;
    std::filesystem::remove(frame, ec);
    if (!big) {
        std::fprintf(stderr, "tread_icon: %s\n", error.c_str());
        return 1;
    }
    for (int side : kSizes) {
        const std::string path = (dir / ("tread-" + std::to_string(side) + ".png")).string();
        if (!WriteImageFile(path, Shrink(big->RawBytes(), kLarge, side), side, side, ImageRows::BottomFirst, &error)) {
            std::fprintf(stderr, "tread_icon: %s\n", error.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}
