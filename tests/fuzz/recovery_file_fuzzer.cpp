// Feeds arbitrary bytes to the recovery copy reader, with the checksum made to fit them, so that
// mutations reach what lies behind it: the header's values, the compressed stream and the level
// file it holds. Whatever the reader accepts must be what the writer would write (its level
// file encodes back from the decoded levels exactly, its state is one the editor takes), and
// whatever it refuses must leave the store and the state untouched.
//
// The first byte of an input picks what the rest is:
//   even: a whole file, as the editor writes it now (tag, header, zlib stream, baseline, zoom,
//         checksum) or as it wrote it before the zoom or before the baseline;
//   odd:  the end of a copy of the first form, a level file with a trailer, that starts with
//         the first kFixedBytes bytes of such a copy of FixedStore() (the rest of its last
//         level, its trailer, and anything after): the seed "copy_end" makes a complete copy.
// Either way, the last 20 bytes are replaced by the checksum of all before them.
#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "FuzzRequire.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"

using namespace LevelEditor;

namespace {

constexpr std::size_t kFixedBytes = kRecoveryTrailerOffset - 64;
constexpr LevelCell kUntouchedCell{0xA5, 77, true, 77, 77, true, true};
const RecoveryState kUntouchedState{-12345, -1, -1, -1, {}, PictureZoom::Tenth};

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

void MarkUntouched() {
    Decoded().cells[0][0][0] = kUntouchedCell;
    Decoded().platformCount[0] = kUntouchedState.levelsToSave;
}

bool Untouched(const RecoveryState& state) {
    return Decoded().cells[0][0][0] == kUntouchedCell &&
           Decoded().platformCount[0] == kUntouchedState.levelsToSave && state == kUntouchedState;
}

// The file an input stands for, its last 20 bytes the checksum of the others.
const std::vector<std::uint8_t>& FileOf(std::span<const std::uint8_t> input) {
    static const std::vector<std::uint8_t> fixedStart = [] {
        const std::vector<std::uint8_t> levelFile = EncodeLevelFile(FixedStore(), kLevelCount);
        return std::vector<std::uint8_t>(levelFile.begin(), levelFile.begin() + kFixedBytes);
    }();
    static std::vector<std::uint8_t> file;
    file.clear();
    if (!input.empty() && input[0] % 2 == 1) {
        file = fixedStart;
    }
    if (!input.empty()) {
        file.insert(file.end(), input.begin() + 1, input.end());
    }
    if (file.size() >= kRecoveryChecksumBytes) {
        const std::size_t sealed = file.size() - kRecoveryChecksumBytes;
        const QByteArray checksum =
            QCryptographicHash::hash(QByteArrayView(file.data(), static_cast<qsizetype>(sealed)),
                                     QCryptographicHash::Blake2b_160);
        std::memcpy(file.data() + sealed, checksum.constData(), kRecoveryChecksumBytes);
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t>& file = FileOf({data, size});
    RecoveryState state = kUntouchedState;
    MarkUntouched();
    const RecoveryFileProblem problem = DecodeRecoveryFile(file, Decoded(), state);
    Require(problem == RecoveryFileProblem::Usable || problem == RecoveryFileProblem::NotACopy ||
            problem == RecoveryFileProblem::Damaged);
    if (problem != RecoveryFileProblem::Usable) {
        Require(Untouched(state));
        return 0;
    }
    Require(UsableState(state) == state);
    QByteArray levelFile;
    Require(UnpackRecoveryFile(file, levelFile).problem == RecoveryFileProblem::Usable);
    Require(std::ranges::equal(EncodeLevelFile(Decoded(), kLevelCount),
                               BytesOf(std::as_const(levelFile))));
    return 0;
}
