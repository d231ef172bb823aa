#pragma once

namespace content {

// "Main": the race scene.
void RegisterMainScene();

}  // namespace content
