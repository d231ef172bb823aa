/*
 * Fades a group of texts and images together while keeping their relative opacities. Alpha records
 * the elements on and under this object with the opacity each has at that moment; Apply, which
 * Update calls, writes recorded opacity times the group alpha. Rerecord starts the lists afresh.
 * Color and Font are separate tools that change active elements in the loaded scenes, not just
 * this object's.
 */
#include "game/ui/UIChange.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/A.h"
#include "util/M.h"

namespace {

// A list longer than its alphas (or the other way round) is walked only as
// far as both go.
template <class T, class Set>
void Fade(const std::vector<engine::Ref<T>>& elements, const std::vector<float>& alphas, float alpha, Set set) {
    const size_t n = std::min(elements.size(), alphas.size());
    // The factor is the recorded opacity, not the present one, so repeated calls don't compound:
    // 0.2 at group alpha 0.5 gives 0.1 every time.
    for (size_t i = 0; i < n; ++i)
        if (T* e = elements[i].Get()) set(*e, alphas[i] * alpha);
}

template <class T, class Get>
void Record(const UIChange& self, std::vector<engine::Ref<T>>& elements, std::vector<float>& alphas, Get get) {
    // The object's own elements first, then the whole subtree (which holds
    // them again).
    std::vector<T*> found = self.GetComponents<T>();
    for (T* e : self.GetComponentsInChildren<T>()) found.push_back(e);
    for (T* e : found) {
        // An own element is listed twice, but nothing is written while recording, so both entries
        // hold the same alpha.
        elements.emplace_back(e);
        alphas.push_back(get(*e));
    }
}

// Enabled elements on active objects of every loaded scene.
template <class T>
std::vector<T*> Active() {
    std::vector<T*> out;
    for (T* e : engine::FindObjectsOfType<T>())
        if (e->IsActiveAndEnabled()) out.push_back(e);
    return out;
}

}  // namespace

void UIChange::Update() { Apply(); }

void UIChange::Apply() {
    alpha = M::Clamp01(alpha);
    Fade(tmpLis, tmpALis, alpha, [](engine::TextLabel& e, float a) { e.color = e.color.WithAlpha(a); });
    Fade(tmLis, tmALis, alpha, [](engine::TextMesh& e, float a) { e.color = e.color.WithAlpha(a); });
    Fade(txtLis, txtALis, alpha, [](engine::Text& e, float a) { e.SetColor(e.GetColor().WithAlpha(a)); });
    Fade(imgLis, imgALis, alpha, [](engine::Image& e, float a) { e.SetColor(e.GetColor().WithAlpha(a)); });
}

// Appends without clearing, so a second call would list the elements again; Rerecord clears first.
void UIChange::Alpha() {
    Record(*this, tmpLis, tmpALis, [](const engine::TextLabel& e) { return e.color.a; });
    Record(*this, tmLis, tmALis, [](const engine::TextMesh& e) { return e.color.a; });
    Record(*this, txtLis, txtALis, [](const engine::Text& e) { return e.GetColor().a; });
    Record(*this, imgLis, imgALis, [](const engine::Image& e) { return e.GetColor().a; });
}

// Call it with the elements at their full opacities: whatever they show now becomes the new full.
void UIChange::Rerecord() {
    for (auto* l : {&tmpALis, &tmALis, &txtALis, &imgALis}) l->clear();
    tmpLis.clear();
    tmLis.clear();
    txtLis.clear();
    imgLis.clear();
    Alpha();
}

void UIChange::Color() {
    for (auto* e : Active<engine::TextLabel>())
        if (e->color == color) e->color = color2;
    for (auto* e : Active<engine::TextMesh>())
        if (e->color == color) e->color = color2;
    for (auto* e : Active<engine::Text>())
        if (e->GetColor() == color) e->SetColor(color2);
    for (auto* e : Active<engine::Image>())
        if (e->GetColor() == color) e->SetColor(color2);
    A::SaveOpenScenes();
}

void UIChange::Font() {
    // Disabled elements and those on inactive objects keep their old font.
    for (auto* e : Active<engine::TextLabel>()) e->font = tmpFont;
    for (auto* e : Active<engine::TextMesh>()) e->font = font;
    for (auto* e : Active<engine::Text>()) e->SetFont(font);
    A::SaveOpenScenes();
}
