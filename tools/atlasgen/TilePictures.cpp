/*
 * Builds the picture of a tile from a table of recipes, each pairing a one-character code with a
 * wall and a paint step. A lookup finds the recipe, takes its wall as the starting image and lets
 * the step change that image in place. Steps mix two kinds of work: light applied to the image
 * directly, and objects drawn through a short-lived painter. Their order matters, because whatever
 * comes later acts on or covers what is already there. To add a tile, add a recipe and raise the
 * array's size.
 */
#include "TilePictures.h"

#include <QPainter>
#include <array>
#include <functional>

#include "ArtColors.h"
#include "BrickWall.h"
#include "Creatures.h"
#include "DeskScene.h"
#include "FramedPicture.h"
#include "FurnitureHeap.h"
#include "Lamps.h"
#include "Light.h"
#include "MopInBucket.h"
#include "PipeWork.h"
#include "Props.h"
#include "WallSigns.h"
#include "Wardrobe.h"

namespace LevelEditor::AtlasGen {

namespace {

enum class Wall { Dark, Terracotta };

// The paint step receives the image with the wall already on it; a step with an empty body leaves
// the bare wall.
struct TileRecipe {
    char code;
    Wall wall;
    std::function<void(QImage&)> paint;
};

// Runs `draw` with an anti-aliased painter on the picture.
void Draw(QImage& picture, const std::function<void(QPainter&)>& draw) {
    // The painter ends with this call, so the next step may work on the image directly or open a
    // painter of its own. That is what lets a recipe alternate light and drawing.
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
}

// Shared by the codes "6" to "9", so a change here shows in all four; they call it first, which
// puts the objects in front of the band.
void CrimsonBand(QImage& picture) {
    AddLight(picture, art::kCrimson, CrimsonBandStrength);
}

// Both props stand at their default offsets, 3 and 36, which keeps the lantern at the left clear
// of the chair at the right.
void LanternAndChair(QImage& picture) {
    Draw(picture, [](QPainter& p) {
        DrawOldLantern(p);
        DrawSmallChair(p);
    });
}

const std::array<TileRecipe, 42>& TileRecipes() {
    // Built once, on the first call. The size has to match the list: one entry too many does not
    // compile, while one too few leaves a recipe with code 0 and an empty function, which throws
    // if it is called.
    static const std::array<TileRecipe, 42> recipes{{
        {'0', Wall::Dark, [](QImage&) {}},
        {'S', Wall::Terracotta, [](QImage&) {}},
        {'s', Wall::Terracotta, [](QImage& t) { Draw(t, DrawBrickCrack); }},
        {'1', Wall::Dark,
         [](QImage& t) {
             Draw(t, [](QPainter& p) {
                 DrawHeapEnd(p, false);
                 DrawSmallChair(p);
             });
         }},
        {'2', Wall::Dark, [](QImage& t) { Draw(t, DrawHeapMiddle); }},
        {'3', Wall::Dark,
         [](QImage& t) {
             Draw(t, [](QPainter& p) {
                 DrawHeapEnd(p, true);
                 // Stands at 8 instead of the default 3, so its centre is x 16.
                 DrawOldLantern(p, 8);
             });
         }},
        {'4', Wall::Dark, [](QImage& t) { Draw(t, DrawHeapWithClockAndRadio); }},
        {'5', Wall::Dark,
         [](QImage& t) {
             // between two heaps: the ends of both reach in from the edges
             Draw(t, [](QPainter& p) {
                 DrawHeapEnd(p, true);
                 DrawHeapEnd(p, false);
             });
             // Opens a second painter after the heaps are finished, so the lantern and the chair
             // lie over them.
             LanternAndChair(t);
         }},
        {'6', Wall::Dark, CrimsonBand},
        {'7', Wall::Dark,
         [](QImage& t) {
             CrimsonBand(t);
             LanternAndChair(t);
         }},
        {'8', Wall::Dark,
         [](QImage& t) {
             // the same corner as "7", with the lantern burning brighter
             CrimsonBand(t);
             LanternAndChair(t);
             // Comes after the objects, unlike the other lights in this table, so that it acts on
             // the lantern itself. The centre fits the glass, which is centred at x = 3 + 8 = 11
             // and spans y 42 to 55.
             AddLight(t, qRgb(255, 200, 90), OvalGlow({11, 48}, 14, 14, 0.35));
         }},
        {'9', Wall::Dark,
         [](QImage& t) {
             CrimsonBand(t);
             // The lambda is needed even though only the painter is passed: a default argument is
             // not part of a function's type, so DrawSmallChair cannot be handed over by name as
             // DrawHeapMiddle is.
             Draw(t, [](QPainter& p) { DrawSmallChair(p); });
         }},
        {'A', Wall::Dark,
         [](QImage& t) {
             AddLight(t, art::kCrimson, WideGlow({30, 40}, 44, 0.7));
             // Centred on x 30, the same x that is passed to the lamp below; move both or neither.
             AddLight(t, art::kLampGreen, OvalGlow({30, 20}, 14, 12, 0.45));
             Draw(t, [](QPainter& p) { DrawHangingGreenLamp(p, 30, 8); });
             LanternAndChair(t);
         }},
        {'B', Wall::Dark, [](QImage& t) { Draw(t, DrawBlobWithEyes); }},
        {'C', Wall::Dark,
         [](QImage& t) {
             // The light shares its x with the candle: the chest starts at 19 and the candle's
             // axis is 11 further, at 30.
             AddLight(t, art::kCrimson, OvalGlow({30, 30}, 26, 28, 0.85));
             Draw(t, [](QPainter& p) { DrawChestWithCandle(p, 19, true); });
         }},
        {'E', Wall::Dark, [](QImage& t) { Draw(t, DrawDoorwayWithUpArrow); }},
        {'F', Wall::Terracotta,
         [](QImage& t) {
             AddHalo(t, art::kLampGreenHalo, SmoothGlow({30, 24}, 29, 27, 0.85));
             Draw(t, [](QPainter& p) { DrawHangingGreenLamp(p, 30, 8); });
         }},
        {'G', Wall::Terracotta, [](QImage& t) { Draw(t, DrawBlueDoubleArrow); }},
        {'I', Wall::Dark,
         [](QImage& t) {
             Draw(t, [](QPainter& p) {
                 // The lantern's foot ends at x 18 and the chest starts at 30, so the two do not
                 // overlap.
                 DrawOldLantern(p);
                 DrawChestWithCandle(p, 30, false);
             });
         }},
        {'K', Wall::Dark,
         [](QImage& t) {
             Draw(t, [](QPainter& p) {
                 DrawFramedPicture(p, {13.5, 9.5, 33, 43}, 0, PictureSubject::Portrait);
             });
         }},
        {'L', Wall::Dark,
         [](QImage& t) {
             AddLight(t, art::kCrimson, WideGlow({30, 27}, 27, 0.9));
             Draw(t, DrawCrimsonWallLamp);
         }},
        {'M', Wall::Dark, [](QImage& t) { Draw(t, DrawNozzleWithPuffs); }},
        {'O', Wall::Dark,
         [](QImage& t) {
             Draw(t, [](QPainter& p) {
                 DrawMopInBucket(p, 3);
                 DrawSmallChair(p);
             });
         }},
        {'R', Wall::Dark,
         [](QImage& t) {
             Draw(t, [](QPainter& p) {
                 DrawFramedPicture(p, {30, 8, 24, 18}, 12, PictureSubject::Landscape);
                 DrawSmallChair(p);
             });
         }},
        {'T', Wall::Dark,
         [](QImage& t) {
             Draw(t, [](QPainter& p) {
                 // Goes first, so the mop and the chest cover the picture wherever they overlap
                 // it.
                 DrawFramedPicture(p, {16, 6, 28, 20}, 0, PictureSubject::Landscape);
                 DrawMopInBucket(p, 2);
                 DrawChestWithCandle(p, 33, false);
             });
         }},
        {'U', Wall::Dark,
         [](QImage& t) {
             Draw(t, [](QPainter& p) {
                 DrawFramedPicture(p, {14, 16, 32, 24}, -14, PictureSubject::Landscape);
             });
         }},
        {'V', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawMopInBucket(p, 17); }); }},
        {'X', Wall::Dark,
         [](QImage& t) {
             AddLight(t, qRgb(255, 110, 40), WideGlow({30, 31}, 36, 0.75));
             Draw(t, DrawMonsterFace);
         }},
        {'Y', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawWardrobe(p, false); }); }},
        {'Z', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawWardrobe(p, true); }); }},
        {'a', Wall::Dark,
         [](QImage& t) {
             // The two lights fit the sign pointing left: crimson at x 38 near the ring at 41,
             // green at 16 near the middle of the arrow, which spans 3 to 30. Passing false below
             // would mirror the sign but not the lights.
             AddLight(t, art::kCrimson, OvalGlow({38, 30}, 26, 26, 0.7));
             AddLight(t, art::kLampGreen, OvalGlow({16, 30}, 18, 16, 0.45));
             Draw(t, [](QPainter& p) { DrawExitSign(p, true); });
         }},
        {'d', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawExitSign(p, false); }); }},
        {'e', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawColumnTile(p, 'e'); }); }},
        {'q', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawColumnTile(p, 'q'); }); }},
        {'w', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawColumnTile(p, 'w'); }); }},
        {'r', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawPipeTile(p, 'r'); }); }},
        {'t', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawPipeTile(p, 't'); }); }},
        {'u', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawPipeTile(p, 'u'); }); }},
        {'y', Wall::Dark, [](QImage& t) { Draw(t, [](QPainter& p) { DrawPipeTile(p, 'y'); }); }},
        {'m', Wall::Dark, [](QImage& t) { Draw(t, DrawNozzleWithOnePuff); }},
        {'i', Wall::Terracotta,
         [](QImage& t) { Draw(t, [](QPainter& p) { DrawDeskScene(p, DeskWorker::PinkShirt); }); }},
        {'o', Wall::Terracotta,
         [](QImage& t) { Draw(t, [](QPainter& p) { DrawDeskScene(p, DeskWorker::GreenShirt); }); }},
    }};
    return recipes;
}

}  // namespace

// Searches the table from the front, so the first of two equal codes would win. Case counts: "S"
// is the bare wall and "s" the cracked one.
QImage PaintTilePicture(char code) {
    for (const TileRecipe& recipe : TileRecipes()) {
        if (recipe.code == code) {
            // The recipe paints on this local image; Qt's copy on write keeps the changes from
            // reaching another QImage that shares the pixels.
            QImage picture = recipe.wall == Wall::Dark ? DarkWall() : TerracottaWall();
            recipe.paint(picture);
            return picture;
        }
    }
    return {};
}

}  // namespace LevelEditor::AtlasGen
