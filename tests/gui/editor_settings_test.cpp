#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fcntl.h>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <future>

#include "app/EditorSettings.h"
#include "level/PictureZoom.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

// What a test makes in place of the settings file, in folder ("editor.conf" and beside it);
// false when it cannot be made here (a device node needs root).
using Maker = std::function<bool(const QDir& folder)>;

bool Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool MakeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A device node of the test's own (the zero device, which never ends and takes any write); a
// system's /dev/zero is never tried.
bool MakeZeroDevice(const QString& path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0;
}

bool LinkSettingsTo(const QDir& folder, const QString& target) {
    return QFile::link(target, folder.filePath(QStringLiteral("editor.conf")));
}

// What the folder holds: each name with its kind, and a regular file's size and bytes' hash.
QStringList Inventory(const QDir& folder) {
    QStringList entries;
    for (const QFileInfo& entry : folder.entryInfoList(
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        struct stat status {};
        ::lstat(QFile::encodeName(entry.filePath()).constData(), &status);
        QByteArray bytes;
        if (QFile file(entry.filePath());
            S_ISREG(status.st_mode) && file.open(QIODevice::ReadOnly)) {
            bytes = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        entries << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(entry.fileName())
                       .arg(status.st_mode & S_IFMT)
                       .arg(status.st_rdev)
                       .arg(status.st_size)
                       .arg(QString::fromLatin1(bytes));
    }
    return entries;
}

// Runs work in a thread of its own; false when it is still waiting after ten seconds (on a FIFO
// in the folder, which is then opened from the other end so that the test can end).
bool EndsWithoutWaiting(const QDir& folder, const std::function<void()>& work) {
    std::future<void> running = std::async(std::launch::async, work);
    if (running.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        return true;
    }
    for (const QString& name : {QStringLiteral("editor.conf"), QStringLiteral("fifo")}) {
        const int writer =
            ::open(QFile::encodeName(folder.filePath(name)).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
    }
    running.wait();
    return false;
}

// The file's inode: a file replaced by a write has a new one.
ino_t Inode(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// A settings file of exactly bytes bytes that sets the zoom to 30 pixels a cell.
QByteArray SettingsOfSize(qint64 bytes) {
    QByteArray file = "[picture]\ncellPixels=30\n";
    file += ';';
    file += QByteArray(bytes - file.size() - 2, 'x');
    file += '\n';
    file.append('\n');
    return file;
}

const Maker kFifo = [](const QDir& f) { return MakeFifo(f.filePath("editor.conf")); };
const Maker kLinkToAFifo = [](const QDir& f) {
    return MakeFifo(f.filePath("fifo")) && LinkSettingsTo(f, f.filePath("fifo"));
};
const Maker kDevice = [](const QDir& f) { return MakeZeroDevice(f.filePath("editor.conf")); };
const Maker kLinkToADevice = [](const QDir& f) {
    return MakeZeroDevice(f.filePath("zero")) && LinkSettingsTo(f, f.filePath("zero"));
};
const Maker kFolder = [](const QDir& f) { return f.mkdir("editor.conf"); };
const Maker kLinkToNothing = [](const QDir& f) { return LinkSettingsTo(f, f.filePath("gone")); };
const Maker kTooLarge = [](const QDir& f) {
    return Put(f.filePath("editor.conf"), SettingsOfSize(kMostSettingsBytes + 1));
};

void AddPlacesThatAreNoSettingsFile() {
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << kFifo << "not a regular file but a FIFO";
    QTest::newRow("link to a FIFO") << kLinkToAFifo << "not a regular file but a FIFO";
    QTest::newRow("device") << kDevice << "not a regular file but a character device";
    QTest::newRow("link to a device")
        << kLinkToADevice << "not a regular file but a character device";
    QTest::newRow("folder") << kFolder << "not a regular file but a folder";
    QTest::newRow("link to nothing") << kLinkToNothing << "No such file or directory";
    QTest::newRow("one byte past 64 KiB")
        << kTooLarge << QStringLiteral("more than the %1 read").arg(kMostSettingsBytes);
}

}  // namespace

Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(PictureZoom)

class EditorSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // At the start: anything but a regular file of at most 64 KiB (or a link to one) is not
    // read, nor waited on; the defaults serve, one line says why, and a later zoom is kept in
    // memory without touching what is there.
    void aPlaceThatIsNoSettingsFileIsNeitherReadNorWritten_data() {
        AddPlacesThatAreNoSettingsFile();
    }
    void aPlaceThatIsNoSettingsFileIsNeitherReadNorWritten() {
        QFETCH(Maker, make);
        QFETCH(QString, reason);
        QTemporaryDir temporary;
        const QDir folder(temporary.path());
        if (!make(folder)) {
            QSKIP("cannot be made here: a device node needs root");
        }
        const QString path = folder.filePath("editor.conf");
        const QStringList before = Inventory(folder);
        QStringList told;
        std::optional<EditorSettings> settings;
        QVERIFY2(
            EndsWithoutWaiting(
                folder,
                [&] { settings.emplace(path, [&told](const QString& line) { told << line; }); }),
            "the start waited on the settings file");
        QCOMPARE(settings->Zoom(), PictureZoom::Full);
        QVERIFY(!settings->KeyRepeatDelay());
        QVERIFY(!settings->StillViewAtEveryZoom());
        QVERIFY(settings->InMemoryOnly());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith("the settings: " + path + ": "), qPrintable(told[0]));
        QVERIFY2(told[0].contains(reason), qPrintable(told[0]));
        QVERIFY2(told[0].endsWith("keeps them in memory only"), qPrintable(told[0]));

        for (const PictureZoom zoom : {PictureZoom::Half, PictureZoom::Quarter}) {
            QVERIFY(EndsWithoutWaiting(folder, [&] { settings->SetZoom(zoom); }));
            QCOMPARE(settings->Zoom(), zoom);
        }
        QCOMPARE(told.size(), 1);
        QCOMPARE(Inventory(folder), before);
    }

    // While the editor runs, the file is replaced by something that is no settings file (the
    // link to a zero device that once became a regular file): the zoom is not written there,
    // one line says why, and the zoom is kept in memory.
    void aPlaceThatBecomesNoSettingsFileIsNotWritten_data() { AddPlacesThatAreNoSettingsFile(); }
    void aPlaceThatBecomesNoSettingsFileIsNotWritten() {
        QFETCH(Maker, make);
        QFETCH(QString, reason);
        QTemporaryDir temporary;
        const QDir folder(temporary.path());
        const QString path = folder.filePath("editor.conf");
        QVERIFY(Put(path, "[picture]\ncellPixels=30\n"));
        QStringList told;
        EditorSettings settings(path, [&told](const QString& line) { told << line; });
        QCOMPARE(settings.Zoom(), PictureZoom::Half);
        QVERIFY(QFile::remove(path));
        if (!make(folder)) {
            QSKIP("cannot be made here: a device node needs root");
        }
        const QStringList before = Inventory(folder);
        QVERIFY2(EndsWithoutWaiting(folder, [&] { settings.SetZoom(PictureZoom::Full); }),
                 "the write waited on the settings file");
        QCOMPARE(settings.Zoom(), PictureZoom::Full);
        QVERIFY(settings.InMemoryOnly());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith("the settings: " + path + ": "), qPrintable(told[0]));
        QVERIFY2(told[0].contains(reason), qPrintable(told[0]));
        QVERIFY2(told[0].endsWith("kept in memory only until the editor ends"),
                 qPrintable(told[0]));
        settings.SetZoom(PictureZoom::Quarter);
        QCOMPARE(told.size(), 1);
        QCOMPARE(Inventory(folder), before);
    }

    // A link to a regular file (a configuration kept elsewhere) is read and written through, and
    // stays a link; what else the file holds stays.
    void aLinkToARegularFileIsWrittenThrough() {
        QTemporaryDir temporary;
        const QDir folder(temporary.path());
        const QString path = folder.filePath("editor.conf");
        QVERIFY(Put(folder.filePath("kept.conf"), "[keyboard]\nrepeatDelay=300\n"));
        QVERIFY(LinkSettingsTo(folder, "kept.conf"));
        QStringList told;
        EditorSettings(path, [&told](const QString& line) {
            told << line;
        }).SetZoom(PictureZoom::Quarter);
        QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
        QVERIFY(QFileInfo(path).isSymLink());
        const EditorSettings read(folder.filePath("kept.conf"));
        QCOMPARE(read.Zoom(), PictureZoom::Quarter);
        QCOMPARE(*read.KeyRepeatDelay(), std::chrono::milliseconds(300));
    }

    // A settings file of 64 KiB is read, one byte more is not: the limit is the last size read.
    void aSettingsFileOfAtMost64KiBIsRead_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<PictureZoom>("zoom");
        QTest::newRow("64 KiB") << kMostSettingsBytes << PictureZoom::Half;
        QTest::newRow("one byte less") << kMostSettingsBytes - 1 << PictureZoom::Half;
        QTest::newRow("one byte more") << kMostSettingsBytes + 1 << PictureZoom::Full;
    }
    void aSettingsFileOfAtMost64KiBIsRead() {
        QFETCH(qint64, size);
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath("editor.conf");
        const QByteArray bytes = SettingsOfSize(size);
        QCOMPARE(bytes.size(), size);
        QVERIFY(Put(path, bytes));
        QStringList told;
        const EditorSettings settings(path, [&told](const QString& line) { told << line; });
        QTEST(settings.Zoom(), "zoom");
        QCOMPARE(told.size(), size > kMostSettingsBytes ? 1 : 0);
    }

    // No file yet: nothing is said, and the first zoom makes the file and its folder.
    void aMissingFileIsMadeWithItsFolder() {
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath("LevelEditor/editor.conf");
        QStringList told;
        EditorSettings settings(path, [&told](const QString& line) { told << line; });
        QVERIFY(!settings.InMemoryOnly());
        settings.SetZoom(PictureZoom::Tenth);
        QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(EditorSettings(path).Zoom(), PictureZoom::Tenth);
    }

    // What the designer writes into the file while the editor runs stays when the zoom is
    // written; a zoom the file holds already is not written again.
    void aZoomWriteKeepsWhatWasWrittenByHandSince() {
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath("editor.conf");
        QVERIFY(Put(path, "[picture]\ncellPixels=15\n"));
        EditorSettings settings(path);
        QVERIFY(Put(path, "[picture]\ncellPixels=15\nstillViewAtEveryZoom=true\n"));
        settings.SetZoom(PictureZoom::Half);
        const EditorSettings read(path);
        QCOMPARE(read.Zoom(), PictureZoom::Half);
        QVERIFY(read.StillViewAtEveryZoom());
        const auto inode = Inode(path);
        settings.SetZoom(PictureZoom::Half);
        QCOMPARE(Inode(path), inode);
    }
};

GUI_QTEST_GUILESS_MAIN(EditorSettingsTest)
#include "editor_settings_test.moc"
