#pragma once

#include <QDir>
#include <QString>
#include <utility>

#include "level/LevelFileNames.h"

namespace LevelEditor {

// The level file a document works on: its folder, its name and the names of the files the
// editor keeps beside it (LevelFileNames.h), and whether the editor was opened with it.
//
// A plain start works on "Levels.dat" of a folder and loads nothing until "Загрузить"; a start
// with a level file (a file manager, the desktop menu) works on that file and loads it at once,
// unless unsaved work of it comes back from its recovery copy.
class DocumentFile {
public:
    // "Levels.dat" in the working folder, loaded when the designer asks.
    DocumentFile() : DocumentFile(QDir::currentPath(), LevelFileNames(), false) {}

    // "Levels.dat" in folder, loaded when the designer asks.
    static DocumentFile InFolder(const QString& folder) {
        return {folder, LevelFileNames(), false};
    }
    // The level file fileName in folder, which the editor was opened with: loaded at start.
    static DocumentFile Opened(const QString& folder, const QString& fileName) {
        return {folder, LevelFileNames(fileName), true};
    }

    const QString& Folder() const { return folder_; }
    const LevelFileNames& Names() const { return names_; }
    // The level file's name, as the designer knows it: "castle.bin".
    const QString& Name() const { return names_.levelFile; }
    // Whether the editor was opened with this file: it is loaded at start, and the window
    // names it.
    bool Opened() const { return opened_; }

    // The path of the file name in the folder (the level file's, or one named after it), as
    // short as it can be: from the working folder, so that a message names "castle.bin" when
    // the editor works where that file is (it enters the folder of the file it is opened with).
    QString PathOf(const QString& name) const;
    QString LevelFilePath() const { return PathOf(names_.levelFile); }

private:
    DocumentFile(QString folder, LevelFileNames names, bool opened)
        : folder_(std::move(folder)), names_(std::move(names)), opened_(opened) {}

    QString folder_;
    LevelFileNames names_;
    bool opened_ = false;
};

}  // namespace LevelEditor
