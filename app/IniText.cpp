#include "app/IniText.h"

#include <QSettings>
#include <QTemporaryDir>
#include <functional>

#include "files/AtomicFileWriter.h"
#include "files/WholeFile.h"

namespace LevelEditor {

namespace {

// Far more than the settings QSettings writes back from a file the size the editor reads.
constexpr qint64 kMostIniBytes = qint64{1} << 20;

// Lets use work with QSettings on a copy of bytes in a folder of the program's own (mode 0700,
// a fresh name), where nothing else can have put a link or a FIFO; written, when given, gets the
// bytes of the copy afterwards.
Result OnPrivateCopy(const QByteArray& bytes, const std::function<void(QSettings&)>& use,
                     QByteArray* written) {
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return Result::Failure(QStringLiteral("cannot make a folder to read the settings in: %1")
                                   .arg(folder.errorString()));
    }
    const QString copy = folder.filePath(QStringLiteral("settings.ini"));
    if (const Result put = WriteFileAtomically(copy, bytes); !put) {
        return put;
    }
    {
        QSettings settings(copy, QSettings::IniFormat);
        use(settings);
        settings.sync();
        if (settings.status() == QSettings::AccessError) {
            return Result::Failure(QStringLiteral("%1: cannot write the settings").arg(copy));
        }
    }
    return written != nullptr ? ReadWholeFile(copy, *written, kMostIniBytes) : Result();
}

}  // namespace

Result IniValues(const QByteArray& bytes, QVariantMap& values) {
    QVariantMap read;
    const Result copied = OnPrivateCopy(
        bytes,
        [&read](QSettings& settings) {
            for (const QString& key : settings.allKeys()) {
                read.insert(key, settings.value(key));
            }
        },
        nullptr);
    if (copied) {
        values = std::move(read);
    }
    return copied;
}

Result IniWithValue(const QByteArray& bytes, const QString& key, const QVariant& value,
                    QByteArray& written) {
    return OnPrivateCopy(
        bytes, [&](QSettings& settings) { settings.setValue(key, value); }, &written);
}

}  // namespace LevelEditor
