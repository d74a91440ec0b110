/*
 * Registers the two observers independently: without a board only the first registration is
 * skipped, and the null result tells the caller so.
 */
#include "board/WatchBoard.h"

#include "board/MonsterManager.h"
#include "platform/Element.h"
#include "platform/Scene.h"

MonsterManager* WatchBoardAndInput(
    plat::Scene& scene, BoardObserver* board_observer, plat::InputObserver* input_observer)
{
    auto* board = scene.find_instance<MonsterManager>();
    if (board)
        board->AddObserver(board_observer);
    scene.add_input_observer(input_observer);
    return board;
}
