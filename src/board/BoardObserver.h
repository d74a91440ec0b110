#pragma once

class MonsterCell;

// Told what happens to the monsters on the board, after it happened: a monster
// joined a cell (an add, a replacement, a cycle), left it (a death, a reset), or
// the board was cleared. Observers never change the board from these calls in a
// way that would call them again.
class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    virtual void MonsterJoined(MonsterCell&) { }
    virtual void MonsterLeft(MonsterCell&) { }
    virtual void BoardCleared() { }
};
