/*
 * Checks that TileName gives each code in kPicturedTileCodes its own name and answers one fixed
 * text for six sample codes without a picture.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "level/TileCodes.h"
#include "level/TileNames.h"

namespace LevelEditor {
namespace {

TEST(TileNames, EveryPicturedCodeHasANameOfItsOwn) {
    QSet<QString> names;
    for (const std::uint8_t code : kPicturedTileCodes) {
        const QString name = TileName(code);
        EXPECT_NE(name, QStringLiteral("без картинки")) << char(code);
        names.insert(name);
    }
    // The set drops duplicates, so two codes sharing a name leave it smaller.
    EXPECT_EQ(names.size(), static_cast<qsizetype>(kPicturedTileCodes.size()));
}

TEST(TileNames, CodesWithoutAPictureSaySo) {
    for (const int code : {0x00, int('D'), int('P'), int('b'), 0x7F, 0xFF}) {
        EXPECT_EQ(TileName(static_cast<std::uint8_t>(code)), QStringLiteral("без картинки"))
            << code;
    }
}

}  // namespace
}  // namespace LevelEditor
