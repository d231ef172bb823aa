#pragma once

namespace content {

// "Boot": analytics start-up, the A/B value, the social SDK, a loading text.
void RegisterBootScene();

}  // namespace content
