#pragma once
// The game's side of its web page: the progress kept in the browser's
// storage, the phone's keyboard for text fields, and window.tread.status()
// (web/page.js is the page's side).
#include "engine/app/Engine.h"

namespace app {

// Adds what the page needs to the running game, once its store is open (the
// page keeps the store's folder in the browser's storage).
void AddWebPage(engine::Engine& engine);

}  // namespace app
