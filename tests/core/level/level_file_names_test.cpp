// The files the editor keeps beside a level file, named after it; "Levels.dat" keeps the names
// it always had, so that folders of earlier editors go on working.
#include <gtest/gtest.h>

#include <QString>

#include "level/DesignRules.h"
#include "level/LevelFileBackups.h"
#include "level/LevelFileNames.h"
#include "level/MergeConflict.h"
#include "level/RecoveryFile.h"

namespace LevelEditor {
namespace {

// A case gives all nine names in full, so that a rule of the constructor cannot hide behind a
// computed expectation.
struct NamesCase {
    const char* name;
    const char* levelFile;  // as given: a name or a path
    LevelFileNames expected;
};

// Fills the fields by hand instead of going through the constructor under test. All nine
// parameters are of one type, so a swapped pair compiles and shows only as a failed comparison.
LevelFileNames Names(const char* levelFile, const char* recovery, const char* setAsidePrefix,
                     const char* lock, const char* backupFolder, const char* backupPrefix,
                     const char* backupSuffix, const char* conflicts, const char* rules) {
    // Starts from the names of "Levels.dat" and overwrites every one of them; a field left out
    // below would keep that name and not look unset.
    LevelFileNames names;
    // fromUtf8 keeps the Cyrillic names whole; a Latin-1 conversion would turn each of their
    // letters into two characters.
    names.levelFile = QString::fromUtf8(levelFile);
    names.recovery = QString::fromUtf8(recovery);
    names.setAsidePrefix = QString::fromUtf8(setAsidePrefix);
    names.lock = QString::fromUtf8(lock);
    names.backupFolder = QString::fromUtf8(backupFolder);
    names.backupPrefix = QString::fromUtf8(backupPrefix);
    names.backupSuffix = QString::fromUtf8(backupSuffix);
    names.conflicts = QString::fromUtf8(conflicts);
    names.rules = QString::fromUtf8(rules);
    return names;
}

class LevelFileNamesOf : public ::testing::TestWithParam<NamesCase> {};

TEST_P(LevelFileNamesOf, NamesEveryFileAfterTheLevelFile) {
    const LevelFileNames names(QString::fromUtf8(GetParam().levelFile));
    const LevelFileNames& expected = GetParam().expected;
    // Compared one by one, so that a failure tells which name is off.
    EXPECT_EQ(names.levelFile, expected.levelFile);
    EXPECT_EQ(names.recovery, expected.recovery);
    EXPECT_EQ(names.setAsidePrefix, expected.setAsidePrefix);
    EXPECT_EQ(names.lock, expected.lock);
    EXPECT_EQ(names.backupFolder, expected.backupFolder);
    EXPECT_EQ(names.backupPrefix, expected.backupPrefix);
    EXPECT_EQ(names.backupSuffix, expected.backupSuffix);
    EXPECT_EQ(names.conflicts, expected.conflicts);
    EXPECT_EQ(names.rules, expected.rules);
}

// The stem is the name up to its last dot, without the folder: "castle.v2.bin" gives "castle.v2"
// and ".bin". Apart from levelFile itself, the file's own suffix returns only in backupSuffix; the
// recovery copy ends in ".dat" even for a ".bin" file. "Levels.dat" breaks the pattern in one
// place, the rules file, which is "levels.rules" and not "Levels.rules". "levels.dat" arrives at
// the same rules name by the ordinary rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileNamesOf,
    ::testing::Values(
        NamesCase{
            "LevelsDatAsAlways", "Levels.dat",
            Names("Levels.dat", "Levels.recovery.dat", "Levels.recovery.", "Levels.recovery.lock",
                  "Levels.backup", "Levels.", ".dat", "Levels.conflicts", "levels.rules")},
        NamesCase{
            "AnotherName", "castle.bin",
            Names("castle.bin", "castle.recovery.dat", "castle.recovery.", "castle.recovery.lock",
                  "castle.backup", "castle.", ".bin", "castle.conflicts", "castle.rules")},
        NamesCase{
            "APathLeavesTheFolderOut", "/some/dir/castle.bin",
            Names("castle.bin", "castle.recovery.dat", "castle.recovery.", "castle.recovery.lock",
                  "castle.backup", "castle.", ".bin", "castle.conflicts", "castle.rules")},
        NamesCase{
            "LevelsDatInAFolder", "dir/Levels.dat",
            Names("Levels.dat", "Levels.recovery.dat", "Levels.recovery.", "Levels.recovery.lock",
                  "Levels.backup", "Levels.", ".dat", "Levels.conflicts", "levels.rules")},
        // Only the last suffix is the kind of file.
        NamesCase{"TwoDots", "castle.v2.bin",
                  Names("castle.v2.bin", "castle.v2.recovery.dat", "castle.v2.recovery.",
                        "castle.v2.recovery.lock", "castle.v2.backup", "castle.v2.", ".bin",
                        "castle.v2.conflicts", "castle.v2.rules")},
        NamesCase{"NoSuffix", "castle",
                  Names("castle", "castle.recovery.dat", "castle.recovery.", "castle.recovery.lock",
                        "castle.backup", "castle.", "", "castle.conflicts", "castle.rules")},
        // Another file of the game's levels, of another case, is another file.
        NamesCase{
            "LowerCaseLevels", "levels.dat",
            Names("levels.dat", "levels.recovery.dat", "levels.recovery.", "levels.recovery.lock",
                  "levels.backup", "levels.", ".dat", "levels.conflicts", "levels.rules")},
        NamesCase{"Cyrillic", "/уровни/замок.dat",
                  Names("замок.dat", "замок.recovery.dat", "замок.recovery.", "замок.recovery.lock",
                        "замок.backup", "замок.", ".dat", "замок.conflicts", "замок.rules")}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return info.param.name; });

// Without a file the names are those of "Levels.dat", the ones the rest of the editor and
// leveltool have always used.
TEST(LevelFileNames, WithoutAFileAreTheNamesOfLevelsDat) {
    // Ties the default constructor to the constants that name the same files elsewhere, so that
    // neither can be changed alone.
    const LevelFileNames names;
    EXPECT_EQ(names, LevelFileNames(QStringLiteral("Levels.dat")));
    EXPECT_EQ(names.recovery, QString::fromLatin1(kRecoveryFileName));
    EXPECT_EQ(names.setAsidePrefix, QString::fromLatin1(kSetAsideRecoveryPrefix));
    EXPECT_EQ(names.backupFolder, QString::fromLatin1(kLevelBackupFolder));
    EXPECT_EQ(names.rules, QString::fromLatin1(kRulesFileName));
}

// The conflicts file a merge writes is the one the editor reads.
TEST(LevelFileNames, ConflictsBesideAMergedFileAreTheEditors) {
    // ConflictsFileBeside keeps the folder in its result, whereas LevelFileNames drops it; the
    // name part has to match the conflicts names in the cases above.
    EXPECT_EQ(ConflictsFileBeside(QStringLiteral("castle.bin")),
              QStringLiteral("castle.conflicts"));
    // A relative folder stays relative: only the part after the last slash changes.
    EXPECT_EQ(ConflictsFileBeside(QStringLiteral("some/dir/castle.bin")),
              QStringLiteral("some/dir/castle.conflicts"));
    // The capital letter stays here, unlike in the name of the rules file.
    EXPECT_EQ(ConflictsFileBeside(QStringLiteral("Levels.dat")),
              QStringLiteral("Levels.conflicts"));
}

}  // namespace
}  // namespace LevelEditor
