/*
 * Draws one quad over the element's rectangle; without a RectTransform nothing is added.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(std::vector<UIVertex>& v, std::vector<uint32_t>& i) {
    if (RectTransform* rt = GetRectTransform()) AddQuad(v, i, rt->Rect(), uvRect_, GetColor());
}

}  // namespace engine
