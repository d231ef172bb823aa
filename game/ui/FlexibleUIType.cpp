/*
 * Applies one palette colour or font, or both, to the component that type selects; a missing
 * component or palette entry leaves the widget as it was.
 */
#include "game/ui/FlexibleUIType.h"

#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

void FlexibleUIType::OnSkinUI() {
    if (!skinData || !skinData->isUpdate) return;
    // Both pointers refer into skinData's lists and are null for an empty list. Index 5 in a list
    // of 3 picks entry 0.
    const engine::Color* c = PaletteEntry(skinData->colors, colorIdx);
    const std::shared_ptr<engine::Font>* f = PaletteEntry(skinData->fonts, fontIdx);
    const bool colour = type == UIType::Text || type == UIType::TextColor;
    const bool withFont = type == UIType::Text || type == UIType::TextFont;
    switch (type) {
        case UIType::Image:
            if (auto* img = GetComponent<engine::Image>(); img && c) img->SetColor(*c);
            break;
        case UIType::Shadow:
            if (auto* sh = GetComponent<engine::Shadow>(); sh && c) sh->effectColor = *c;
            break;
        case UIType::Text:
        case UIType::TextColor:
        case UIType::TextFont:
            if (auto* txt = GetComponent<engine::Text>()) {
                // With isAplha set, an opaque red from the palette over a text at alpha 0.5 gives
                // red at alpha 0.5.
                if (colour && c) txt->SetColor(isAplha ? c->WithAlpha(txt->GetColor().a) : *c);
                if (withFont && f) txt->SetFont(*f);
            }
            break;
    }
}
