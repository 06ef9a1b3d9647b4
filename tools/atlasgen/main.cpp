// atlasgen OUT.bmp
// atlasgen --signatures
//
// Draws the editor's sprite atlas and writes it as an uncompressed 8-bit indexed BMP with a
// palette of 255 colours. The drawing uses no randomness beyond fixed seeds, so two runs give
// identical files. With --signatures it prints instead the header AtlasSignatures.h, the
// signature of every used cell of that atlas, for atlas_art_test.

#include <QImage>
#include <cstdio>
#include <cstring>
#include <string>

#include "AtlasLayout.h"
#include "AtlasPalette.h"
#include "AtlasPicture.h"
#include "CellSignatures.h"

namespace LevelEditor::AtlasGen {
namespace {

// The sprite and unused cells must come through the palette conversion unchanged: a sprite
// colour shifted onto black would vanish from the masked draw.
bool ExactCellsKept(const QImage& full, const QImage& indexed) {
    auto same = [&](AtlasCell cell) {
        const QRect area = CellRect(cell);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if ((full.pixel(x, y) & 0xFFFFFFu) != (indexed.pixel(x, y) & 0xFFFFFFu)) {
                    return false;
                }
            }
        }
        return true;
    };
    for (const SpriteCell& sprite : kSpriteCells) {
        if (!same(sprite.image) || !same(MaskCellOf(sprite.image))) {
            return false;
        }
    }
    for (const AtlasCell& cell : kUnusedCells) {
        if (!same(cell)) {
            return false;
        }
    }
    return true;
}

bool ReadsBackAsWritten(const char* path) {
    const QImage written(QString::fromLocal8Bit(path), "BMP");
    return written.width() == kAtlasSize && written.height() == kAtlasSize &&
           written.format() == QImage::Format_Indexed8 && written.colorCount() == kPaletteSize;
}

// The atlas as it is written: indexed to the palette. A null picture, after a message, when
// the palette cannot keep the sprites exact.
QImage DrawIndexedAtlas() {
    const QImage full = PaintAtlas();
    const QList<QRgb> palette = BuildAtlasPalette(full);
    if (palette.isEmpty()) {
        std::fprintf(stderr, "atlasgen: the sprites use more than %d colours\n", kMaxExactColours);
        return {};
    }
    const QImage indexed = full.convertToFormat(QImage::Format_Indexed8, palette,
                                                Qt::ThresholdDither | Qt::AvoidDither);
    if (!ExactCellsKept(full, indexed)) {
        std::fprintf(stderr, "atlasgen: the palette changed sprite colours\n");
        return {};
    }
    return indexed;
}

int WriteAtlas(const QImage& indexed, const char* path) {
    if (!indexed.save(QString::fromLocal8Bit(path), "BMP")) {
        std::fprintf(stderr, "atlasgen: cannot write %s\n", path);
        return 1;
    }
    if (!ReadsBackAsWritten(path)) {
        std::fprintf(stderr,
                     "atlasgen: %s does not read back as a 540 x 540 picture with 255 "
                     "colours\n",
                     path);
        return 1;
    }
    return 0;
}

int Run(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: atlasgen OUT.bmp\n       atlasgen --signatures\n");
        return 2;
    }
    const QImage indexed = DrawIndexedAtlas();
    if (indexed.isNull()) {
        return 1;
    }
    if (std::strcmp(argv[1], "--signatures") == 0) {
        const std::string header = SignatureHeader(indexed);
        std::fwrite(header.data(), 1, header.size(), stdout);
        return 0;
    }
    return WriteAtlas(indexed, argv[1]);
}

}  // namespace
}  // namespace LevelEditor::AtlasGen

int main(int argc, char** argv) {
    return LevelEditor::AtlasGen::Run(argc, argv);
}
