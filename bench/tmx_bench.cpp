// One level written as a Tiled map and read back, the work export-tmx and import-tmx do per
// level, on a filled level (something in every field) and on the demo level.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <memory>
#include <vector>

#include "exchange/TmxLevelReader.h"
#include "exchange/TmxLevelWriter.h"
#include "exchange/TmxMap.h"
#include "exchange/TsxTilesetWriter.h"
#include "filled_store.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

std::unique_ptr<LevelStore> DemoStore() {
    QFile file(BENCH_SOURCE_DIR "/../examples/Levels.dat");
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        DecodeLevelFile(BytesOf(bytes), *store);
    }
    return store;
}

std::unique_ptr<LevelStore> StoreFor(const benchmark::State& state) {
    return state.range(0) == 0 ? FilledStore() : DemoStore();
}

void BM_WriteLevelTmx(benchmark::State& state) {
    const auto store = StoreFor(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteLevelTmx(*store, 0));
    }
}
BENCHMARK(BM_WriteLevelTmx)->Arg(0)->Arg(1)->ArgName("demo")->Unit(benchmark::kMillisecond);

void BM_ReadLevelTmx(benchmark::State& state) {
    const auto store = StoreFor(state);
    const QByteArray text = WriteLevelTmx(*store, 0);
    std::vector<TmxTileset> tilesets(2);
    if (!ParseTsxTileset(WriteTilesTsx(), tilesets[0]) ||
        !ParseTsxTileset(WriteSpritesTsx(), tilesets[1])) {
        state.SkipWithError("the tilesets were refused");
        return;
    }
    auto imported = std::make_unique<LevelStore>();
    for (auto _ : state) {
        TmxMap map;
        if (!ParseTmxMap(text, map) || !ReadLevelFromTmx(map, tilesets, *imported, 0)) {
            state.SkipWithError("the map was refused");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_ReadLevelTmx)->Arg(0)->Arg(1)->ArgName("demo")->Unit(benchmark::kMillisecond);

// The demo level's map after that many references to a tileset that no cell uses: what finding
// the tileset of each cell and thing costs when a map names many (a hostile map may name 100,000
// within the size import-tmx reads).
void BM_ReadTmxManyTilesets(benchmark::State& state) {
    const int others = static_cast<int>(state.range(0));
    QByteArray references;
    for (int i = 0; i < others; ++i) {
        references += "<tileset firstgid=\"" + QByteArray::number(100000 + 3 * i) +
                      "\" source=\"other.tsx\"/>\n";
    }
    QByteArray text = WriteLevelTmx(*DemoStore(), 0);
    text.replace("<tileset firstgid=\"1\"", references + "<tileset firstgid=\"1\"");
    std::vector<TmxTileset> tilesets(static_cast<std::size_t>(others),
                                     TmxTileset{"other", 60, 60, 3, {}});
    tilesets.resize(tilesets.size() + 2);
    if (!ParseTsxTileset(WriteTilesTsx(), tilesets[tilesets.size() - 2]) ||
        !ParseTsxTileset(WriteSpritesTsx(), tilesets.back())) {
        state.SkipWithError("the tilesets were refused");
        return;
    }
    auto imported = std::make_unique<LevelStore>();
    for (auto _ : state) {
        TmxMap map;
        if (!ParseTmxMap(text, map) || !ReadLevelFromTmx(map, tilesets, *imported, 0)) {
            state.SkipWithError("the map was refused");
            break;
        }
    }
}
BENCHMARK(BM_ReadTmxManyTilesets)
    ->Arg(1000)
    ->Arg(100000)
    ->ArgName("tilesets")
    ->Unit(benchmark::kMillisecond);

}  // namespace
