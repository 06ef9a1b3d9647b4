/*
 * Builds whole level stores in memory for the benchmarks, one from arithmetic alone and so the
 * same on every run, the other by repeating levels read from a file. Each call hands its caller a
 * new heap store.
 */
#include "filled_store.h"

#include <cstring>

#include "level/LevelFile.h"

namespace LevelEditor {

std::unique_ptr<LevelStore> FilledStore() {
    auto store = std::make_unique<LevelStore>();
    for (int level = 0; level < kLevelCount; ++level) {
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                // Adding the level shifts the pattern by one cell per level: level 1 starts with
                // the value 1 that level 0 has in column 1.
                const int i = row * kGridSize + column + level;
                // For i = 27 this gives tile 'B', then 6, false, 4, 2, true, false.
                store->cells[level][row][column] =
                    LevelCell{static_cast<std::uint8_t>('A' + i % 26),
                              i % 7,
                              i % 2 == 0,
                              i % 4 + 1,
                              i % 5,
                              i % 3 == 0,
                              i % 11 == 0};
            }
        }
        store->platformCount[level] = level;
        store->bonusCount[level] = 2 * level;
        store->enemyCount[level] = 3 * level;
    }
    return store;
}

std::unique_ptr<LevelStore> DesignedStore() {
    auto examples = std::make_unique<LevelStore>();
    if (LoadLevelFile(BENCH_SOURCE_DIR "/../examples/Example-Levels.dat", *examples).outcome ==
        LoadOutcome::Refused) {
        return nullptr;
    }
    auto store = std::make_unique<LevelStore>(*examples);
    // The copy above already holds levels 0 to 11; level 12 repeats level 0, and level 99 repeats
    // level 3.
    for (int level = 12; level < kLevelCount; ++level) {
        std::memcpy(&store->cells[level], &examples->cells[level % 12], sizeof(LevelGrid));
        store->platformCount[level] = examples->platformCount[level % 12];
        store->bonusCount[level] = examples->bonusCount[level % 12];
        store->enemyCount[level] = examples->enemyCount[level % 12];
    }
    return store;
}

}  // namespace LevelEditor
