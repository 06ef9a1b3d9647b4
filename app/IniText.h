#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "files/Result.h"

namespace LevelEditor {

// The values that the bytes of an INI file hold, and those bytes with one value set, as QSettings
// reads and writes such a file ("[group]", "key=value", its escapes), so that a file written by
// hand or by an older editor reads as before. QSettings works on a copy of the bytes in a folder
// that this program makes for the call and removes after it, and never opens the user's file:
// that is read and written by the program's own reader and writer, which refuse what is not a
// regular file and never wait on one.

// Every key ("group/key") with its value; a failure when no copy could be made to read.
Result IniValues(const QByteArray& bytes, QVariantMap& values);

// The bytes with key set to value, everything else as QSettings keeps it.
Result IniWithValue(const QByteArray& bytes, const QString& key, const QVariant& value,
                    QByteArray& written);

}  // namespace LevelEditor
