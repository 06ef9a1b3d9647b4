/*
 * Lays out one image of cards in two blocks, tiles above sprites, each card a picture with up to
 * three lines of text beside it. The image's size is worked out from the two card counts before
 * anything is painted. Each picture is then composed in a small bitmap of its own and handed to
 * the painter, which stays open on the image for both blocks. Tile texts are looked up from the
 * code, while sprite texts stand in a table here.
 */
#include "render/TileLegend.h"

#include <QFont>
#include <QPainter>
#include <array>

#include "level/TileCodes.h"
#include "level/TileKeys.h"
#include "level/TileNames.h"
#include "render/FrameComposition.h"
#include "render/LevelPicture.h"
#include "render/TileCellTable.h"

namespace LevelEditor {

namespace {

constexpr int kColumns = 4;
constexpr int kCardWidth = 260;
// The 22 pixels beyond the picture separate the rows; the text, which ends 72 pixels below a
// card's top, has to fit in this height too.
constexpr int kCardHeight = kCellPixels + 22;
constexpr int kMargin = 12;
constexpr int kTitleHeight = 34;
const QColor kBackground(32, 32, 32);
const QColor kText(224, 224, 224);
const QColor kQuietText(160, 160, 160);

// The code as a character and as two hexadecimal digits: 'A' gives "A" and 0x41.
QString CodeText(std::uint8_t code) {
    return QStringLiteral("\"%1\"  0x%2")
        .arg(QChar(code))
        .arg(QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

// How a designer writes the code: its own key, or a pair of palette keys and its place.
QString HowToWrite(std::uint8_t code) {
    // Direct keys are searched first, so a code that also stands in a palette is shown with its
    // own key.
    for (const DirectTileKey& entry : kDirectTileKeys) {
        if (entry.code == code) {
            return QStringLiteral("key %1").arg(QChar(entry.key));
        }
    }
    for (const PaletteKeys& palette : kPalettes) {
        const auto place = palette.codes.find(static_cast<char>(code));
        if (place != std::string_view::npos) {
            // find counts from 0 and the legend from 1: the first code of a palette of 8 reads "1
            // of 8".
            return QStringLiteral("%1 / %2: %3 of %4")
                .arg(QChar(palette.forward))
                .arg(QChar(palette.back))
                .arg(place + 1)
                .arg(palette.codes.size());
        }
    }
    return QStringLiteral("no key (import or Tiled)");
}

// A sprite is named either by a pointer to its SpriteSet member or, where that is null, by the
// signed kind, so one table covers single sprites and array elements.
struct SpriteEntry {
    const char* name;
    const char* keys;
    const MaskedSprite SpriteSet::*sprite;
    int kind;  // for the bonus and enemy arrays; 0 otherwise
};

// Kind 2 gives bonusSprites[2] and kind -3 gives enemySprites[3]. An entry with neither pointer
// nor kind would end at enemySprites[0], which stays empty.
const MaskedSprite& SpriteOf(const SpriteSet& sprites, const SpriteEntry& entry) {
    if (entry.sprite != nullptr) {
        return sprites.*entry.sprite;
    }
    return entry.kind > 0 ? sprites.bonusSprites[static_cast<std::size_t>(entry.kind)]
                          : sprites.enemySprites[static_cast<std::size_t>(-entry.kind)];
}

// Bonus kinds are positive, enemy kinds negative in `kind`, to say which array they are in.
const std::array<SpriteEntry, 13> kSpriteEntries{{
    {"cursor", "the edited cell's frame", &SpriteSet::cursorSprite, 0},
    {"platform mark", "key P", &SpriteSet::platformSprite, 0},
    {"bonus 1: bottle", "key Q", nullptr, 1},
    {"bonus 2: pacifier", "key Q, bonus panel", nullptr, 2},
    {"bonus 3: nappy", "key Q, bonus panel", nullptr, 3},
    {"bonus 4: rattle", "key Q, bonus panel", nullptr, 4},
    {"enemy 1: beetle", "key W", nullptr, -1},
    {"enemy 2: ant", "key W, enemy panel", nullptr, -2},
    {"enemy 3: iron", "key W, enemy panel", nullptr, -3},
    {"enemy 4: bat", "key W, enemy panel", nullptr, -4},
    {"enemy 5: ghost", "key W, enemy panel", nullptr, -5},
    {"enemy 6: teapot", "key W, enemy panel", nullptr, -6},
    {"baby (start)", "key G", &SpriteSet::babySprite, 0},
}};

// A 60 x 60 picture: the tile at source, or a sprite over the brick tile "S".
QImage CellPicture(const SpriteSet& sprites, const PixelRect& tile, const MaskedSprite* sprite) {
    PixelBitmap cell(kCellPixels, kCellPixels);
    // The tile goes in first, because a masked sprite leaves it visible around its figure.
    cell.Canvas().CopyRect({0, 0, kCellPixels, kCellPixels}, *sprites.atlas, tile);
    if (sprite != nullptr) {
        DrawMasked(*sprite, cell.Canvas(), 0, 0);
    }
    // The copy owns its pixels, so the returned image does not depend on cell, which ends with
    // this call.
    return PictureImage(cell).copy();
}

// Keeps a QPainter open on the legend for its whole life, so the image must outlive it. Title and
// Card set font and pen themselves and can be called in any order.
class LegendPainter {
public:
    LegendPainter(QImage& legend) : painter_(&legend) {
        normal_.setFamily(QStringLiteral("DejaVu Sans"));
        normal_.setPixelSize(13);
        // Each font starts as a copy of the one before, so the order counts: the title is bold
        // because bold_ already is.
        bold_ = normal_;
        bold_.setBold(true);
        title_ = bold_;
        title_.setPixelSize(18);
    }

    void Title(int y, const QString& text) {
        painter_.setFont(title_);
        painter_.setPen(kText);
        painter_.drawText(QRect(kMargin, y, 4 * kCardWidth, kTitleHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    void Card(QPoint at, const QImage& picture, const QString& first, const QString& second,
              const QString& third = {}) {
        painter_.drawImage(at, picture);
        const int textLeft = at.x() + kCellPixels + 10;
        // The text starts 10 pixels right of the picture and ends 6 pixels before the next card.
        const int textWidth = kCardWidth - kCellPixels - 16;
        painter_.setFont(bold_);
        painter_.setPen(kText);
        painter_.drawText(QRect(textLeft, at.y() + 8, textWidth, 20), Qt::AlignLeft, first);
        painter_.setFont(normal_);
        painter_.setPen(kQuietText);
        painter_.drawText(QRect(textLeft, at.y() + 30, textWidth, 20), Qt::AlignLeft, second);
        painter_.setPen(kText);
        // The third line is shortened with an ellipsis to fit. The metrics are those of the
        // painter's current font, so normal_ must be set before this. An empty third line draws
        // nothing.
        painter_.drawText(QRect(textLeft, at.y() + 52, textWidth, 20), Qt::AlignLeft,
                          painter_.fontMetrics().elidedText(third, Qt::ElideRight, textWidth));
    }

private:
    QPainter painter_;
    QFont normal_;
    QFont bold_;
    QFont title_;
};

// Rounds up, so that a partly filled last row counts: 13 cards in 4 columns take (13 + 3) / 4 = 4
// rows.
int RowsFor(int count) {
    return (count + kColumns - 1) / kColumns;
}

// Cards fill a row from left to right before the next begins: index 5 is column 1, row 1. The
// division must come before the multiplication, as it drops the remainder.
QPoint CardAt(int top, int index) {
    return QPoint(kMargin + index % kColumns * kCardWidth, top + index / kColumns * kCardHeight);
}

}  // namespace

QImage DrawTileLegend(const SpriteSet& sprites) {
    const int tileCount = static_cast<int>(kPicturedTileCodes.size());
    const int spriteCount = static_cast<int>(kSpriteEntries.size());
    const int tilesTop = kMargin + kTitleHeight;
    // Each block starts where the one above it ends, so more tile codes push the sprites down and
    // make the image taller.
    const int spritesTitle = tilesTop + RowsFor(tileCount) * kCardHeight + kMargin;
    const int spritesTop = spritesTitle + kTitleHeight;
    QImage legend(2 * kMargin + kColumns * kCardWidth,
                  spritesTop + RowsFor(spriteCount) * kCardHeight + kMargin, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background is filled in before anything else, also
    // for the early return.
    legend.fill(kBackground);
    // Without an atlas there is nothing to copy cells from: an unprepared set gives an empty
    // background of the full size.
    if (sprites.atlas == nullptr) {
        return legend;
    }
    LegendPainter painter(legend);
    painter.Title(kMargin, QStringLiteral("Tile codes with a picture"));
    for (int i = 0; i < tileCount; ++i) {
        const std::uint8_t code = kPicturedTileCodes[static_cast<std::size_t>(i)];
        // Lookup can be dereferenced untested, as the cell table is checked at compile time to
        // hold every pictured code.
        painter.Card(CardAt(tilesTop, i),
                     CellPicture(sprites, *TileCellTable::Lookup(code), nullptr), CodeText(code),
                     HowToWrite(code), TileName(code));
    }
    painter.Title(spritesTitle, QStringLiteral("Sprites, drawn over the brick \"S\""));
    const PixelRect brick = *TileCellTable::Lookup('S');
    for (int i = 0; i < spriteCount; ++i) {
        const SpriteEntry& entry = kSpriteEntries[static_cast<std::size_t>(i)];
        painter.Card(CardAt(spritesTop, i), CellPicture(sprites, brick, &SpriteOf(sprites, entry)),
                     QString::fromLatin1(entry.name), QString::fromLatin1(entry.keys));
    }
    return legend;
}

}  // namespace LevelEditor
