#pragma once
// The tray of the HUD's wheel (or bumper) buttons. Its children are holders
// whose active children are the buttons on offer; the tray lays those out
// evenly along its longer side (a row when wide, a column when tall), as
// big as fits, in holder order, so two or three thumb-sized buttons share
// it on any screen. Keys 1, 2 and 3 press them in the same order.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MB.h"

class Tray : public MB {
public:
    float gap = 30;  // canvas units between buttons

    void LateUpdate() override { Arrange(); }
    // Lays the buttons out. Does nothing while the tray's place and size, its
    // holders and the buttons on offer are as the last layout left them; puts
    // back only the buttons something else moved or resized.
    void Arrange();
    // The buttons on offer, in order.
    std::vector<engine::Button*> Buttons() const;
    // Layouts made so far, whole or of moved buttons only (an Arrange that
    // found nothing changed makes none).
    int LayoutCount() const { return layouts_; }

private:
    // One transform as a layout reads and leaves it.
    struct Seen {
        engine::Transform* t = nullptr;
        const engine::Button* button = nullptr;  // on a button on offer
        bool active = false;
        engine::Vector2 anchorMin, anchorMax, sizeDelta;
        engine::Vector3 position, scale;  // scale: buttons only (the layout sets no other)
        bool SamePlace(const Seen& o) const {
            return anchorMin == o.anchorMin && anchorMax == o.anchorMax && sizeDelta == o.sizeDelta &&
                   position == o.position && scale == o.scale;
        }
    };
    struct Look {
        engine::Rect parent, own;
        float gap = 0;
        std::vector<Seen> seen;  // the tray, then each holder and its children in order
    };
    struct Slots {
        bool row = true;
        float side = 1;
        std::vector<float> at;
    };
    void LookAt(engine::RectTransform& rt, Look& out) const;
    // Whether only buttons' own places can differ between the two looks.
    static bool SameTray(const Look& a, const Look& b);
    Slots SlotsFor(const engine::RectTransform& rt, int n) const;
    static void Place(engine::RectTransform& b, const Slots& slots, int i);
    void Layout(engine::RectTransform& rt);

    Look last_, now_;
    int layouts_ = 0;
};

// Centres of n buttons of size `side` with `gap` between them, centred on 0.
std::vector<float> TraySlots(int n, float side, float gap);
