#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "level/LevelStore.h"
#include "render/FrameComposition.h"

namespace LevelEditor {

// The file name of a level's picture: "level-007.png" for level 7 (levels count from 1).
QString LevelPictureFileName(int level);

// A picture that could not be written, and why.
struct LevelPictureFailure {
    int level;  // from 1
    QString error;
};

// Writes the pictures of levels 1 .. levelCount of store into folder, each as
// LevelPictureFileName through WriteFileAtomically, on jobs threads at once. picture draws a
// level (it is called on several threads at once); progress, when given, is called on the
// calling thread after each picture, with how many are done. Gives the levels whose picture
// could not be written; the others are written whatever happened to those.
std::vector<LevelPictureFailure> WriteLevelPictures(
    const LevelStore& store, int levelCount, const QString& folder, int jobs,
    const std::function<QImage(const LevelGrid&)>& picture,
    const std::function<void(int done, int total)>& progress = {});

}  // namespace LevelEditor
