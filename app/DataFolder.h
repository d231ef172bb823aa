#pragma once
// The data folder of a run: taken for this process when the services are set
// up, or the run says which game has it and stops.
#include "engine/app/Engine.h"
#include "engine/services/ServicesSystem.h"

namespace app {

// SetUpServices; when another running game holds the data folder, one line on
// stderr says so and what to do, and the result is false (the caller exits 1).
bool SetUpServicesOrSay(engine::Engine& engine, const engine::ServicesOptions& services);

}  // namespace app
