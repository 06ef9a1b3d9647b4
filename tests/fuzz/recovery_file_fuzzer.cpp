// Feeds arbitrary bytes to the recovery copy reader: whatever it accepts must encode back to
// exactly the bytes that were read, and whatever it refuses must leave the store and the save
// count untouched.
//
// A copy is 20 MB, far more than the fuzzer makes up, so the first byte of an input picks
// what the rest is:
//   even: the whole file;
//   odd:  the end of a file that starts with the first kFixedBytes bytes of a copy of
//         FixedStore() (the rest of its last level, its trailer, and anything after): the
//         seed "copy_end" makes a complete copy, which mutations then spoil.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "FuzzRequire.h"
#include "level/ByteView.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"

using namespace LevelEditor;

namespace {

constexpr std::size_t kFixedBytes = kRecoveryTrailerOffset - 64;
constexpr std::int32_t kUntouchedSaveCount = -12345;
constexpr LevelCell kUntouchedCell{0xA5, 77, true, 77, 77, true, true};

// Reset levels with a few things in the last cells, which the odd inputs reach.
const LevelStore& FixedStore() {
    static const std::unique_ptr<LevelStore> store = [] {
        auto made = std::make_unique<LevelStore>();
        ResetLevelStore(*made);
        made->cells[99][88][89] = LevelCell{'E', 3, true, 2, 4, true, false};
        made->cells[99][89][89] = LevelCell{'s', 0, false, 1, 0, false, true};
        made->enemyCount[99] = 1;
        return made;
    }();
    return *store;
}

// 19 MB: kept between inputs. Decoding only ever starts at level 0, so a refused input that
// wrote anything would have changed its first cell or counter.
LevelStore& Decoded() {
    static LevelStore store;
    return store;
}

void MarkUntouched(std::int32_t& levelsToSave) {
    Decoded().cells[0][0][0] = kUntouchedCell;
    Decoded().platformCount[0] = kUntouchedSaveCount;
    levelsToSave = kUntouchedSaveCount;
}

bool Untouched(std::int32_t levelsToSave) {
    return Decoded().cells[0][0][0] == kUntouchedCell &&
           Decoded().platformCount[0] == kUntouchedSaveCount && levelsToSave == kUntouchedSaveCount;
}

// The file an input stands for; the fixed start is copied in once and kept.
std::span<const std::uint8_t> FileOf(std::span<const std::uint8_t> input) {
    static std::vector<std::uint8_t> file = [] {
        const QByteArray copy = EncodeRecoveryFile(FixedStore(), 1);
        const std::span<const std::uint8_t> bytes = BytesOf(copy);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + kFixedBytes);
    }();
    if (input.empty() || input[0] % 2 == 0) {
        return input.empty() ? input : input.subspan(1);
    }
    const std::span<const std::uint8_t> end = input.subspan(1);
    file.resize(kFixedBytes + end.size());
    std::copy(end.begin(), end.end(), file.begin() + kFixedBytes);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file = FileOf({data, size});
    std::int32_t levelsToSave = 0;
    MarkUntouched(levelsToSave);
    const RecoveryFileProblem problem = DecodeRecoveryFile(file, Decoded(), levelsToSave);
    Require(problem == RecoveryFileProblem::Usable || problem == RecoveryFileProblem::NotACopy ||
            problem == RecoveryFileProblem::Damaged);
    if (problem != RecoveryFileProblem::Usable) {
        Require(Untouched(levelsToSave));
        return 0;
    }
    const QByteArray encoded = EncodeRecoveryFile(Decoded(), levelsToSave);
    Require(std::ranges::equal(BytesOf(encoded), file));
    return 0;
}
