#pragma once
// The root of a screen-space UI: it sizes its RectTransform to the screen
// (divided by its scale factor) so that its world space is screen pixels.
// Elements draw in hierarchy order, so later siblings draw on top; several
// canvases draw by sorting order, then creation order. Adding a canvas
// installs the UI systems (event handling and drawing) into the engine.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace engine {

class Graphic;
class RectTransform;

class Canvas : public Behaviour {
public:
    // Canvases with a higher order draw on top and get pointer events first.
    int sortingOrder = 0;
    // Scale used when there is no CanvasScaler on the object (1 = pixel for pixel).
    float scaleFactor = 1;

    // The scale in effect: the CanvasScaler's, else scaleFactor; always > 0.
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    RectTransform* GetRectTransform() const;
    // Fits the root rectangle to the current screen size and scale.
    void Refresh();

    // Active root canvases in draw order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Calls `visit` for every active, enabled graphic of every root canvas in
    // draw order, with the clip rectangle (screen pixels) that applies, or null.
    static void VisitGraphics(const std::function<void(Graphic&, const Rect* clip)>& visit);

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
};

}  // namespace engine
