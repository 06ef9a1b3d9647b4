/*
 * Puts special nodes in a test's folder and describes a folder so that two descriptions can be
 * compared. IsLink decides where MakeFileNode creates the real node, and RefusedKind words the
 * refusal from the same split between FIFO and device. The inventory follows no link and opens
 * only regular files, so taking it neither waits on a node nor reads from one.
 */
#include "support/file_nodes.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace LevelEditor {

const char* FileNodeName(FileNode node) {
    switch (node) {
        case FileNode::Fifo:
            return "Fifo";
        case FileNode::LinkToAFifo:
            return "LinkToAFifo";
        case FileNode::Device:
            return "Device";
        case FileNode::LinkToADevice:
            return "LinkToADevice";
    }
    return "?";
}

bool IsLink(FileNode node) {
    return node == FileNode::LinkToAFifo || node == FileNode::LinkToADevice;
}

QString RefusedKind(FileNode node) {
    return node == FileNode::Fifo || node == FileNode::LinkToAFifo
               ? QStringLiteral("not a regular file but a FIFO")
               : QStringLiteral("not a regular file but a character device");
}

bool MakeFileNode(FileNode node, const QString& path) {
    // For a link, path becomes the link and the node takes a fixed name beside it, so a folder has
    // room for one linked node: a second mkfifo or mknod there fails because the name exists.
    const QString made =
        IsLink(node) ? QDir(QFileInfo(path).path()).filePath(QStringLiteral("node")) : path;
    const QByteArray name = QFile::encodeName(made);
    const bool fifo = node == FileNode::Fifo || node == FileNode::LinkToAFifo;
    const int result = fifo ? ::mkfifo(name.constData(), 0600)
                            : ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3));
    return result == 0 && (!IsLink(node) || QFile::link(made, path));
}

QStringList FolderInventory(const QString& folder) {
    QStringList entries;
    // Without System, Qt leaves out FIFOs, devices and links whose target is missing.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        struct stat status {};
        if (::lstat(QFile::encodeName(entry.filePath()).constData(), &status) != 0) {
            entries << entry.fileName() + QStringLiteral(" gone");
            continue;
        }
        QByteArray hash;
        // The type is tested before open, since opening a FIFO for reading would wait for a
        // writer.
        if (QFile file(entry.filePath());
            S_ISREG(status.st_mode) && file.open(QIODevice::ReadOnly)) {
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        entries << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(entry.fileName())
                       .arg(status.st_mode & S_IFMT)
                       .arg(status.st_rdev)
                       .arg(status.st_size)
                       .arg(QString::fromLatin1(hash));
    }
    return entries;
}

}  // namespace LevelEditor
