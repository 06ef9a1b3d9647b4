#include "level/WholeFile.h"

#include <QFile>

#include "level/MessageText.h"

namespace LevelEditor {

Result ReadWholeFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Result::Failure(
            QStringLiteral("%1: cannot open: %2").arg(Quoted(path, -1), file.errorString()));
    }
    QByteArray read = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Result::Failure(
            QStringLiteral("%1: cannot read: %2").arg(Quoted(path, -1), file.errorString()));
    }
    bytes = std::move(read);
    return {};
}

}  // namespace LevelEditor
