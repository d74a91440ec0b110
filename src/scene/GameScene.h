#pragma once

#include "catalogue/ContentData.h"
#include "platform/Scene.h"

namespace scene {

// Builds the whole app into an empty scene: the element tree, the controllers and
// the wiring of every control to its operation. The browser host and the native
// tests both call it; the host then starts the scene and drives its frames.
void BuildGameScene(plat::Scene& scene, const content::ContentData& content);

} // namespace scene
