#pragma once
// "Shop/...": the low-poly houses and shops that line the road.
namespace content {
void RegisterBuildingTemplates();
}
