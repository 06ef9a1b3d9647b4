// The design checks, under the built-in checks and a rules file of every kind of rule: on
// designed levels (the twelve example levels, repeated to fill the pack), where one level's
// checks are wanted in 1 ms at most (what a stroke of held keys costs a tick) and the pack's in
// 50 ms; and at the most they cost, on levels with something in every field (marks, bonuses and
// enemies everywhere, in the margin too, so that thousands of cells of each level are problems).
// And under the worst rules file the limits let through: the most different rules there may be,
// each broken on every cell of levels of one code, every cell with every mark; and the reading
// of a file of the most bytes, its rules repeated to fill it.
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

// 200 rules, each broken on every cell of a level of "S" cells that hold every mark: half of them
// "S above" a code other than "S", half "no enemy on S" and another code.
QByteArray MostRulesText() {
    QByteArray text;
    int code = 1;
    for (std::size_t rule = 0; rule < kMostDesignRules; ++rule, ++code) {
        if (code == 'S') {
            ++code;
        }
        const QByteArray hex = "0x" + QByteArray::number(code, 16).rightJustified(2, '0');
        text += rule % 2 == 0 ? "S above " + hex + '\n' : "no enemy on S " + hex + '\n';
    }
    return text;
}

DesignRules MostRules() {
    DesignRules rules;
    const Result parsed = ParseDesignRules(MostRulesText(), rules);
    return parsed && rules.rules.size() == kMostDesignRules ? rules : DesignRules{};
}

std::unique_ptr<LevelStore> EveryCellBreaksEveryRule() {
    auto store = std::make_unique<LevelStore>();
    for (int level = 0; level < kLevelCount; ++level) {
        for (auto& row : store->cells[level]) {
            for (LevelCell& cell : row) {
                cell = LevelCell{'S', 1, false, 1, 1, true, true};
            }
        }
    }
    return store;
}

void BM_DesignChecksMostRulesOneLevel(benchmark::State& state) {
    const auto store = EveryCellBreaksEveryRule();
    const DesignRules rules = MostRules();
    if (rules.rules.empty()) {
        state.SkipWithError("the most rules are not read");
        return;
    }
    std::size_t problems = 0;
    for (auto _ : state) {
        problems = CheckLevelDesign(*store, 0, rules).size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_DesignChecksMostRulesOneLevel)->Unit(benchmark::kMicrosecond);

// What the editor does at its start in a folder of such a rules file: every level checked.
void BM_DesignChecksMostRulesPack(benchmark::State& state) {
    const auto store = EveryCellBreaksEveryRule();
    const DesignRules rules = MostRules();
    if (rules.rules.empty()) {
        state.SkipWithError("the most rules are not read");
        return;
    }
    const std::array<std::uint64_t, kLevelCount> revisions{};
    std::int64_t total = 0;
    for (auto _ : state) {
        LevelProblems problems;
        problems.SetRules(rules);
        problems.Update(*store, kLevelCount, revisions);
        total = problems.Total();
        benchmark::DoNotOptimize(total);
    }
    state.counters["problems"] = static_cast<double>(total);
}
BENCHMARK(BM_DesignChecksMostRulesPack)->Unit(benchmark::kMillisecond);

// A rules file of the most bytes: the most different rules, then again and again to fill it, so
// that each line is looked for among all of them.
void BM_ReadMostRulesFile(benchmark::State& state) {
    const QByteArray rules = MostRulesText();
    QByteArray text;
    while (text.size() + rules.size() <= (1 << 20)) {
        text += rules;
    }
    for (auto _ : state) {
        DesignRules read;
        const Result parsed = ParseDesignRules(text, read);
        benchmark::DoNotOptimize(parsed.Ok());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadMostRulesFile)->Unit(benchmark::kMillisecond);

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
