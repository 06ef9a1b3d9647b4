// Feeds the pack's commands with level files made from a short description: a base file, and
// ours and theirs made from it by their own edits. Whatever the files hold (any count, odd
// values, bytes after the last level), the commands must keep their promises:
//   - a file diffs as the same as itself;
//   - a merge gives a file the editor loads; merging ours with an unchanged theirs gives ours
//     byte for byte; merging an unchanged ours with theirs gives theirs' levels; without
//     conflicts, merging ours with theirs gives the same levels as theirs with ours;
//   - a level operation gives a file the editor loads whose levels are the planned blocks;
//   - a replacement done once leaves nothing to replace, and a dry run changes nothing.
//
// The description (every field optional; missing bytes read as 0):
//   base:   magic selector, level count (signed byte), bytes after the last level, edits
//   ours:   header change (0: none), level count, edits
//   theirs: the same
//   then an operation, two levels, and a replacement: thing, from, to.
// An edit is a level, a cell (2 bytes), a field or counter, and a 4-byte value.
#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzRequire.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"
#include "pack/CellReplacement.h"
#include "pack/LevelBlocks.h"
#include "pack/LevelDiff.h"
#include "pack/LevelListing.h"
#include "pack/LevelMerge.h"
#include "pack/LevelRearrangement.h"

using namespace LevelEditor;

namespace {

// Three levels at most keep an input quick; the cases of a count (none, below 0, beyond the
// blocks) are all there.
constexpr int kMostLevels = 3;
constexpr int kMostEdits = 24;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int32_t Int32() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= std::uint32_t{Byte()} << (8 * i);
        }
        return static_cast<std::int32_t>(bits);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::int32_t Magic(std::uint8_t selector) {
    return selector == 0 ? kSavedMagic : selector == 1 ? kClosingMagic : selector;
}

QByteArray WithLevelCount(const QByteArray& file, std::int32_t count) {
    const LevelBlocks blocks(BytesOf(file));
    const int levels = StoredLevels(std::min(count, kMostLevels));
    QByteArray made(static_cast<qsizetype>(LevelFileSize(levels)), '\0');
    std::uint8_t* out = BytesOf(made).data();
    PutInt32(out, blocks.Header().magic);
    PutInt32(out + 4, std::min(count, kMostLevels));
    for (int level = 0; level < levels; ++level) {
        const LevelBlock block = blocks.Block(level);
        std::memcpy(out + LevelFileSize(level), block.data(), kLevelBlockBytes);
    }
    const std::span<const std::uint8_t> trailer = blocks.Trailer();
    made.append(reinterpret_cast<const char*>(trailer.data()),
                static_cast<qsizetype>(trailer.size()));
    return made;
}

void ApplyEdits(Reader& in, QByteArray& file) {
    const int levels = LevelBlocks(BytesOf(file)).Levels();
    const int edits = in.Byte() % (kMostEdits + 1);
    for (int i = 0; i < edits; ++i) {
        const int level = in.Byte();
        const int cell = (in.Byte() | in.Byte() << 8) % (kGridSize * kGridSize);
        const int field = in.Byte() % 10;
        const std::int32_t value = in.Int32();
        if (levels == 0) {
            continue;
        }
        std::uint8_t* block = BytesOf(file).data() + LevelFileSize(level % levels);
        std::uint8_t* record = block + kLevelHeaderBytes + cell * kCellRecordBytes;
        constexpr std::size_t kFields[] = {
            kRecordTile,      kRecordEnemyKind,    kRecordEnemyDirection, kRecordEnemySpeed,
            kRecordBonusKind, kRecordPlatformMark, kRecordBabyMark};
        if (field == 0) {
            record[kRecordTile] = static_cast<std::uint8_t>(value);
        } else if (field < 7) {
            PutInt32(record + kFields[field], value);
        } else {
            PutInt32(block + (field - 7) * 4, value);
        }
    }
}

QByteArray BaseFile(Reader& in) {
    const std::int32_t magic = Magic(in.Byte());
    const auto count = static_cast<std::int8_t>(in.Byte());
    const int trailer = in.Byte() % 16;
    const int levels = StoredLevels(std::min<std::int32_t>(count, kMostLevels));
    QByteArray file(static_cast<qsizetype>(LevelFileSize(levels)), '\0');
    PutInt32(BytesOf(file).data(), magic);
    PutInt32(BytesOf(file).data() + 4, std::min<std::int32_t>(count, kMostLevels));
    for (int level = 0; level < levels; ++level) {
        const LevelBlock reset = ResetLevelBlock();
        std::memcpy(BytesOf(file).data() + LevelFileSize(level), reset.data(), kLevelBlockBytes);
    }
    file.append(QByteArray(trailer, 'Z'));
    ApplyEdits(in, file);
    return file;
}

QByteArray SideFile(Reader& in, const QByteArray& base) {
    QByteArray file = base;
    const std::uint8_t change = in.Byte();
    const auto count = static_cast<std::int8_t>(in.Byte());
    if (change % 3 == 1) {
        file = WithLevelCount(file, count);
    } else if (change % 3 == 2) {
        PutInt32(BytesOf(file).data(), Magic(change));
    }
    ApplyEdits(in, file);
    return file;
}

bool Usable(const QByteArray& file) {
    LevelFileHeader header;
    return CheckLevelFile(BytesOf(file), header) == LevelFileProblem::Usable;
}

bool SameLevels(const QByteArray& a, const QByteArray& b) {
    return DiffLevelFiles(LevelBlocks(BytesOf(a)), LevelBlocks(BytesOf(b))).lines.isEmpty();
}

MergeOutcome Merge(const QByteArray& base, const QByteArray& ours, const QByteArray& theirs) {
    return MergeLevelFiles(LevelBlocks(BytesOf(base)), LevelBlocks(BytesOf(ours)),
                           LevelBlocks(BytesOf(theirs)));
}

void CheckMerges(const QByteArray& base, const QByteArray& ours, const QByteArray& theirs) {
    const MergeOutcome merged = Merge(base, ours, theirs);
    Require(Usable(merged.bytes));
    Require(Merge(base, ours, base).bytes == ours);
    Require(SameLevels(Merge(base, base, theirs).bytes, theirs));
    if (merged.conflicts.isEmpty()) {
        const MergeOutcome swapped = Merge(base, theirs, ours);
        Require(swapped.conflicts.isEmpty());
        Require(SameLevels(merged.bytes, swapped.bytes));
    }
    for (const QString& line : merged.conflicts + merged.notes) {
        Require(IsOneCleanLine(line));
    }
}

void CheckRearrangement(Reader& in, const QByteArray& file) {
    const LevelBlocks blocks(BytesOf(file));
    const auto operation = static_cast<LevelOperation>(in.Byte() % 5);
    const int first = in.Byte() % 8;
    const int second = in.Byte() % 8;
    LevelSources sources;
    if (!PlanLevelOperation(blocks, operation, first, second, sources)) {
        return;
    }
    const QByteArray result = RearrangedLevelFile(blocks, sources);
    Require(Usable(result));
    const LevelBlocks rearranged(BytesOf(result));
    Require(rearranged.Levels() == static_cast<int>(sources.size()));
    for (std::size_t level = 0; level < sources.size(); ++level) {
        const LevelBlock expected =
            sources[level] == kResetSource ? ResetLevelBlock() : blocks.Block(sources[level]);
        Require(std::memcmp(rearranged.Block(static_cast<int>(level)).data(), expected.data(),
                            kLevelBlockBytes) == 0);
    }
    DescribeRearrangement(blocks, sources);
}

void CheckReplacement(Reader& in, const QByteArray& file) {
    const auto thing = static_cast<ReplacedThing>(in.Byte() % 3);
    const ReplaceTerm from{thing, thing == ReplacedThing::Tile ? in.Byte() : in.Int32()};
    const ReplaceTerm to{thing, thing == ReplacedThing::Tile ? in.Byte() : in.Int32() % 7};
    const int levels = LevelBlocks(BytesOf(file)).Levels();
    if (levels == 0) {
        return;
    }
    QByteArray dry = file;
    ReplaceInLevels(dry, 0, levels - 1, from, to, false);
    Require(dry == file);
    QByteArray replaced = file;
    const ReplaceOutcome outcome = ReplaceInLevels(replaced, 0, levels - 1, from, to, true);
    Require(Usable(replaced));
    if (from.value != to.value) {
        Require(ReplaceInLevels(replaced, 0, levels - 1, from, to, false).cells == 0);
    }
    for (const QString& line : outcome.counterLines) {
        Require(IsOneCleanLine(line));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const QByteArray base = BaseFile(in);
    const QByteArray ours = SideFile(in, base);
    const QByteArray theirs = SideFile(in, base);
    for (const QByteArray* file : {&base, &ours, &theirs}) {
        Require(Usable(*file));
        Require(SameLevels(*file, *file));
    }
    CheckMerges(base, ours, theirs);
    CheckRearrangement(in, ours);
    CheckReplacement(in, theirs);
    QString listing;
    QTextStream out(&listing);
    WriteLevelListing(LevelBlocks(BytesOf(ours)), out);
    return 0;
}
