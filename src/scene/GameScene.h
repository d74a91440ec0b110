#pragma once

#include "catalogue/ContentData.h"
#include "platform/Scene.h"

#include <cstddef>
#include <memory>

namespace scene {

// The same build a part at a time, so that the page can take a breath between
// the parts: the controllers at construction, then the monster definitions,
// the main screen, the gallery, the panels and the rest, one per build_next().
// Nothing runs in between: the scene starts once the build is whole.
class GameSceneBuilder {
public:
    struct State;

    GameSceneBuilder(plat::Scene& scene, const content::ContentData& content);
    ~GameSceneBuilder();
    GameSceneBuilder(const GameSceneBuilder&) = delete;
    GameSceneBuilder& operator=(const GameSceneBuilder&) = delete;

    // Builds the next part; false once the scene is whole.
    bool build_next();

private:
    std::unique_ptr<State> m_state;
    std::size_t m_next { 0 };
};

// Builds the whole app into an empty scene: the element tree, the controllers and
// the wiring of every control to its operation. The browser host and the native
// tests both call it; the host then starts the scene and drives its frames.
void BuildGameScene(plat::Scene& scene, const content::ContentData& content);

} // namespace scene
