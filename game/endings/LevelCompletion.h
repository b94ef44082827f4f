#pragma once
// LevelCompletion: the steps every finish takes when its level is complete, in the words of the
// level flow: the game-finished report to the publisher layer, the saved level number moving on
// (which stops streaming until the next level is started), and loading the asset of the level
// that number now names, so that the next level can follow on the same track. Which finish takes
// which step, and when, is the finish's own business (see FinishLine, BasicFinishSection,
// FinishSectionLootBoxes).
//
// Frame phases: called from the finishes' updates, routines and callbacks; needs the level
// manager (every step does nothing without one, the report excepted).
namespace game {

class LevelCompletion {
public:
    LevelCompletion() = delete;

    // Zephrin.OnGameFinished(true, balance, saved level number as decimal text).
    static void ReportGameFinished();
    // Saved level number + 1, through the level manager's rules (a completed bonus level does not
    // use up a number). Counts a level won.
    static void AdvanceLevelNumber();
    // Loads the level the saved number names: the authored level at that index while the number
    // is within the authored list, otherwise the procedural level (which becomes the manager's
    // procedural level).
    static void LoadNextLevel();
    // The next section the main track asks for is the current level's start section.
    static void ResetSectionNumber();
    // In the default background scheme (VisualConfig.ZoningPoolIndex 0): the background number
    // moves on and the current background's colours are applied. Nothing in the other schemes.
    static void AdvanceBackground();

    // Levels completed since the process started (the run summary's levels_won=).
    static int levelsWon;
};

}  // namespace game
