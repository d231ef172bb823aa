#pragma once
// A material's drawing state read out of its named properties once, when
// the material changes, so the frame packet and the backends never look up
// "_SrcBlend", "_ZWrite" or "_Cull" by name per draw.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Blend factor numbers as materials store them in "_SrcBlend"/"_DstBlend".
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};
// Numbers outside 0..10 count as One.
BlendFactor BlendFactorFromInt(int n);

enum class CullMode { Off = 0, Front = 1, Back = 2 };

struct MaterialState {
    bool lit = true;                 // the lit program, else the unlit one
    bool transparent = false;        // drawn in the back-to-front pass (queue > 2500 or blending)
    int queue = 2000;                // render queue, resolved
    BlendFactor srcBlend = BlendFactor::SrcAlpha;  // used when drawn blended
    BlendFactor dstBlend = BlendFactor::OneMinusSrcAlpha;
    int zWrite = -1;                 // "_ZWrite": 1 on, 0 off, -1 unset (on for opaque, off for blended)
    CullMode cull = CullMode::Back;  // "_Cull": 0 off, 1 front, 2 back
    float alphaCutoff = -1;          // "_Cutoff" with keyword "_ALPHATEST_ON" (0.5 unset); < 0 none
    Color color = Color::white;      // "_Color"
    Vector4 mainST{1, 1, 0, 0};      // "_MainTex" scale (x, y) and offset (z, w)
    std::shared_ptr<Texture> mainTexture;  // null: plain white

    // Whether depth is written in a pass that blends or not.
    bool WritesDepth(bool blended) const { return zWrite < 0 ? !blended : zWrite != 0; }
};

}  // namespace engine
