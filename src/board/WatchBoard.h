#pragma once

class BoardObserver;
class MonsterManager;

namespace plat {
class InputObserver;
class Scene;
} // namespace plat

// Finds the scene's board and has the controller follow the monsters on it and
// every input: the start of each controller that keeps up with both. The board,
// or null when the scene has none (the input is followed all the same).
MonsterManager* WatchBoardAndInput(
    plat::Scene& scene, BoardObserver* board_observer, plat::InputObserver* input_observer);
