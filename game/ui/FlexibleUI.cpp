/*
 * Skins on Awake through the virtual OnSkinUI, which subclasses override.
 */
#include "game/ui/FlexibleUI.h"

void FlexibleUI::Awake() { OnSkinUI(); }
