#pragma once
// Skins the image, text or shadow on its object with a palette colour and
// font picked by index.
#include <array>

#include "game/ui/FlexibleUI.h"
#include "util/EnumNames.h"

class FlexibleUIType : public FlexibleUI {
public:
    enum class UIType { Image, Text, Shadow, TextColor, TextFont };

    UIType type = UIType::Image;
    int colorIdx = 0;
    int fontIdx = 0;
    bool isAplha = false;  // keep the text's own alpha

    void OnSkinUI() override;
};

template <>
struct EnumNames<FlexibleUIType::UIType> {
    static constexpr std::array names{"Image", "Text", "Shadow", "TextColor", "TextFont"};
};

// The palette entry an index picks: an index outside the list picks entry 0;
// an empty list picks nothing (null).
template <class T>
const T* PaletteEntry(const std::vector<T>& list, int idx) {
    if (list.empty()) return nullptr;
    return &list[idx >= 0 && static_cast<size_t>(idx) < list.size() ? static_cast<size_t>(idx) : 0];
}
