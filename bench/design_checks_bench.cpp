// The design checks, under the built-in checks and a rules file of every kind of rule: on
// designed levels (the twelve example levels, repeated to fill the pack), where one level's
// checks are wanted in 1 ms at most (what a stroke of held keys costs a tick) and the pack's in
// 50 ms; and at the most they cost, on levels with something in every field (marks, bonuses and
// enemies everywhere, in the margin too, so that thousands of cells of each level are problems).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "filled_store.h"
#include "level/DesignChecks.h"
#include "level/DesignRules.h"
#include "session/LevelProblems.h"

using namespace LevelEditor;

namespace {

DesignRules EveryKindOfRule() {
    DesignRules rules;
    const Result parsed = ParseDesignRules(
        "count E at least 1\ncount G at most 3\ncount 0x00 at most 0\nno enemy on S s\n"
        "no bonus on 0 6 G\nno start on E\nE above S s\nG above 0\n",
        rules);
    return parsed ? rules : DesignRules{};
}

void BM_DesignChecksDesignedLevel(benchmark::State& state) {
    const auto store = DesignedStore();
    if (store == nullptr) {
        state.SkipWithError("the example levels cannot be loaded");
        return;
    }
    const DesignRules rules = EveryKindOfRule();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckLevelDesign(*store, 0, rules).size());
    }
}
BENCHMARK(BM_DesignChecksDesignedLevel)->Unit(benchmark::kMicrosecond);

void BM_DesignChecksDesignedPack(benchmark::State& state) {
    const auto store = DesignedStore();
    if (store == nullptr) {
        state.SkipWithError("the example levels cannot be loaded");
        return;
    }
    const DesignRules rules = EveryKindOfRule();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckPackDesign(*store, kLevelCount, rules).size());
    }
}
BENCHMARK(BM_DesignChecksDesignedPack)->Unit(benchmark::kMillisecond);

void BM_DesignChecksOneLevel(benchmark::State& state) {
    const auto store = FilledStore();
    const DesignRules rules = EveryKindOfRule();
    std::size_t problems = 0;
    for (auto _ : state) {
        problems = CheckLevelDesign(*store, 0, rules).size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_DesignChecksOneLevel)->Unit(benchmark::kMicrosecond);

void BM_DesignChecksPack(benchmark::State& state) {
    const auto store = FilledStore();
    const DesignRules rules = EveryKindOfRule();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckPackDesign(*store, kLevelCount, rules).size());
    }
}
BENCHMARK(BM_DesignChecksPack)->Unit(benchmark::kMillisecond);

// What the editor does after a tick that changed one level: that level checked again, the
// others' problems kept.
void BM_ProblemsAfterOneLevelChanged(benchmark::State& state) {
    const auto store = FilledStore();
    LevelProblems problems;
    problems.SetRules(EveryKindOfRule());
    std::array<std::uint64_t, kLevelCount> revisions{};
    problems.Update(*store, kLevelCount, revisions);
    for (auto _ : state) {
        ++revisions[7];
        problems.Update(*store, kLevelCount, revisions);
        benchmark::DoNotOptimize(problems.Total());
    }
}
BENCHMARK(BM_ProblemsAfterOneLevelChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
