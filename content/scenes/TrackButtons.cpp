/*
 * Builds three wheel holders and three bumper holders on the HUD and hands them to the track
 * spawner through its own reference fields. Each holder gets a button for every kind or type, all
 * stacked at that holder's slot and all hidden, so a button appears only once something activates
 * it. Clicks go to whichever player is current at that moment. The wheel holders are finally
 * copied to the player's car, which therefore works on the same objects as the spawner.
 */
#include "content/scenes/TrackButtons.h"

#include <functional>
#include <string>

#include "content/art/SceneArt.h"
#include "content/art/TerrainArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/track/LevelSpawner.h"
#include "game/track/TrackLayout.h"

namespace content {
namespace {

using namespace engine;

constexpr float kButtonW = 300, kButtonH = 230;
// The holders all share one position and size, so this offset alone keeps the slots apart: faces
// 300 wide at a spacing of 350 leave gaps of 50 and end at 500, inside the holder's half width of
// 540.
constexpr float kSlots[3] = {-350, 0, 350};  // local x of the children of holders 1, 2, 3

// Indexed by kind, so it needs an entry for each value below TrackLayout::kKindCount.
const char* const kWords[6] = {"ASPHALT", "DIRT", "ICE", "SNOW", "LAVA", "WATER"};
// This table, the two below it and the colours in BumperChild share the bumper type as index;
// reorder them together.
const char* const kBumperNames[3] = {"Wood", "Metal", "Rock"};
const char* const kBeats[3] = {"WOOD", "MUD", "CEMENT"};  // the obstacle each bumper breaks
const Color kBumperColors[3] = {{0.62f, 0.40f, 0.18f}, {0.55f, 0.58f, 0.62f}, {0.45f, 0.43f, 0.40f}};

// Picks near-black or white text by weighted brightness. The red (0.85, 0.12, 0.10) gives about
// 0.34, below 0.6, so its text is white.
Color TextOn(const Color& back) {
    const float light = 0.3f * back.r + 0.59f * back.g + 0.11f * back.b;
    return light > 0.6f ? Color(0.08f, 0.08f, 0.1f) : Color::white;
}

GameObject& Holder(const char* name, Transform& hud, bool active) {
    GameObject& holder = art::UiObject(name, hud, {0.5f, 0}, {0, 190}, {1080, kButtonH});
    holder.SetActive(active);
    return holder;
}

// A clickable face: frame, picture or colour, and a word. Its first child is
// the green background the car shows on the button that suits the terrain
// (or the coming obstacle).
GameObject& Face(const std::string& name, Transform& holder, float x, const Color& frame,
                 std::function<void()> onClick) {
    GameObject& face = art::UiObject(name.c_str(), holder, {0.5f, 0.5f}, {x, 0}, {kButtonW, kButtonH});
    Image& back = face.AddComponent<Image>();
    back.SetColor(frame);
    Button& button = face.AddComponent<Button>();
    button.SetTargetGraphic(&back);
    button.onClick.AddListener(std::move(onClick));
    // Must be created before anything else is parented to the face, since it has to stay the first
    // child; callers add their pictures after Face returns.
    GameObject& green = art::UiObject("Green", face.GetTransform(), {0.5f, 0.5f}, {0, 0}, {kButtonW, kButtonH});
    Image& g = green.AddComponent<Image>();
    g.SetColor(Color(0.2f, 0.85f, 0.3f, 1));
    g.SetRaycastTarget(false);
    green.SetActive(false);
    face.SetActive(false);
    return face;
}

void WheelChild(Transform& holder, int kind, float x) {
    const Color colour = art::KerbColor(kind);
    // The lambda looks the player up on each click instead of keeping a pointer, and does nothing
    // when there is none. The kind is captured by value because the builder's loop variable is
    // gone by then.
    GameObject& face = Face(TrackLayout::KindTag(kind), holder, x, Color(0.1f, 0.1f, 0.12f, 0.9f), [kind] {
        if (Player* p = A::Player()) p->MountKind(kind);
    });
    // The terrain itself, as on the road, so the match is seen at a glance.
    GameObject& picture = art::UiObject("Terrain", face.GetTransform(), {0.5f, 0.5f}, {0, 18},
                                        {kButtonW - 28, kButtonH - 74});
    RawImage& raw = picture.AddComponent<RawImage>();
    raw.SetTexture(art::TerrainTexture(kind));
    // Taking 0.8 by 0.5 of the square texture (a ratio of 1.6) roughly suits the 272 by 156
    // picture, so the pattern is hardly stretched.
    raw.SetUvRect({0.1f, 0.1f, 0.8f, 0.5f});
    raw.SetRaycastTarget(false);
    GameObject& strip = art::UiObject("Strip", face.GetTransform(), {0.5f, 0}, {0, 28}, {kButtonW - 24, 52});
    Image& band = strip.AddComponent<Image>();
    band.SetColor(kind == 0 ? Color(0.85f, 0.12f, 0.10f) : colour);
    band.SetRaycastTarget(false);
    // The text colour is worked out from the strip's colour, so the special case for kind 0 must
    // match the one above.
    art::Label("Word", strip.GetTransform(), {0.5f, 0.5f}, {0, 0}, {kButtonW - 24, 52}, kWords[kind], 40,
               TextOn(kind == 0 ? Color(0.85f, 0.12f, 0.10f) : colour));
}

void BumperChild(Transform& holder, int type, float x) {
    GameObject& face = Face(kBumperNames[type], holder, x, Color(0.1f, 0.1f, 0.12f, 0.9f), [type] {
        if (Player* p = A::Player()) p->MountBumper(type);
    });
    GameObject& plate = art::UiObject("Plate", face.GetTransform(), {0.5f, 0.5f}, {0, 18},
                                      {kButtonW - 60, kButtonH - 110});
    Image& p = plate.AddComponent<Image>();
    p.SetColor(kBumperColors[type]);
    p.SetRaycastTarget(false);
    // What this bumper beats, drawn as the obstacle looks on the road:
    // wood planks, a mud mound, a cement block.
    const Color beaten[3] = {{0.55f, 0.34f, 0.15f}, {0.33f, 0.22f, 0.12f}, {0.70f, 0.70f, 0.68f}};
    auto piece = [&](const char* name, Vector2 at, Vector2 size) -> Image& {
        GameObject& go = art::UiObject(name, plate.GetTransform(), {0.5f, 0.5f}, at, size);
        Image& img = go.AddComponent<Image>();
        img.SetColor(beaten[type]);
        img.SetRaycastTarget(false);
        return img;
    };
    if (type == 0) {
        // Planks 26 wide at -36, 0 and 36 leave gaps of 10.
        for (int i = 0; i < 3; ++i) piece("Plank", {-36.0f + 36.0f * static_cast<float>(i), -8}, {26, 70});
    } else if (type == 1) {
        piece("Mound", {0, -14}, {130, 56});
    } else {
        piece("Block", {0, -8}, {90, 70});
    }
    art::Label("Beats", face.GetTransform(), {0.5f, 1}, {0, -26}, {kButtonW - 20, 40}, std::string("breaks ") + kBeats[type],
               28, Color(1, 1, 1, 0.9f));
    std::string word = kBumperNames[type];
    // Only the caption is upper-cased; the object keeps the mixed-case name from the table.
    for (char& ch : word) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    art::Label("Word", face.GetTransform(), {0.5f, 0}, {0, 28}, {kButtonW - 24, 52}, word, 40, Color::white);
}

}  // namespace

void BuildTrackButtons(Transform& hud, LevelSpawner& ls) {
    // Pointers to the spawner's fields let the loops below fill them in place.
    Ref<GameObject>* wheels[3] = {&ls.PosButton1, &ls.PosButton2, &ls.PosButton3};
    Ref<GameObject>* bumpers[3] = {&ls.BumperBtn1, &ls.BumperBtn2, &ls.BumperBtn3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& holder = Holder(("PosButton" + n).c_str(), hud, true);
        // Children are added in kind order, so a child's index in the holder equals its kind.
        for (int kind = 0; kind < TrackLayout::kKindCount; ++kind) WheelChild(holder.GetTransform(), kind, kSlots[i]);
        *wheels[i] = Ref<GameObject>(&holder);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& holder = Holder(("BumperBtn" + n).c_str(), hud, false);
        for (int type = 0; type < 3; ++type) BumperChild(holder.GetTransform(), type, kSlots[i]);
        *bumpers[i] = Ref<GameObject>(&holder);
    }
    // The player's car lights the suiting button through the same holders.
    if (Player* p = ls.PlayerOb ? ls.PlayerOb->GetComponent<Player>() : nullptr) {
        // These copy the references, so this must follow the loop that fills them.
        p->PosButton1 = ls.PosButton1;
        p->PosButton2 = ls.PosButton2;
        p->PosButton3 = ls.PosButton3;
    }
}

}  // namespace content
