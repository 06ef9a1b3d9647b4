#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/StatusLine.h"
#include "app/TFGame.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "platform/MessageBox.h"
#include "platform/TCSpinEdit.h"
#include "session/EditorState.h"
#include "support/EditorInFolder.h"
#include "support/GuiTestMain.h"
#include "support/MemoryClipboard.h"
#include "support/RecordingPrompts.h"

using namespace LevelEditor;

namespace {

// The editor window in a folder of its own, whose document keeps the recovery copy once its
// session is started; its messages and notes are recorded, and a test answers the start-up
// question through the window's ask (or gives it back to the real box).
struct KeptEditor : EditorInFolder {
    explicit KeptEditor(const QString& folder) : EditorInFolder(folder) {}

    LevelDocument& Document() { return window->Document(); }
};

// A store with work in it: a tile on level 1 and a bonus on level 8, with its counter.
std::unique_ptr<LevelStore> WorkInProgress() {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    store->cells[0][45][45].tile = 'G';
    store->cells[7][20][30].bonusKind = 3;
    store->bonusCount[7] = 1;
    return store;
}

QString CopyIn(const QTemporaryDir& folder) {
    return folder.filePath(QString::fromLatin1(kRecoveryFileName));
}

// The one set-aside copy in folder; empty when there is none, or more than one.
QString SetAsideIn(const QTemporaryDir& folder) {
    const QStringList aside = SetAsideCopies(folder.path());
    return aside.size() == 1 ? folder.filePath(aside[0]) : QString();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the question box once it is up, as a user would: Return for the default button, or
// a click on the named one. Keeps the question's text.
class QuestionAnswerer : public QObject {
public:
    explicit QuestionAnswerer(const QString& button) : button_(button) {
        connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
        timer_.start(50);
    }
    QString question;

private:
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        question = box->text();
        timer_.stop();
        if (button_.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == button_) {
                button->click();
            }
        }
    }

    QString button_;
    QTimer timer_;
};

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void init() { previousFolder_ = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(previousFolder_); }

    void startUpQuestionWithBothAnswers_data();
    void startUpQuestionWithBothAnswers();
    void aDamagedCopyIsSetAside_data();
    void aDamagedCopyIsSetAside();
    void aSecondEditorInTheFolderKeepsNoCopy();
    void theCopyFollowsTheUnsavedWork();
    void aPastedRegionIsInTheCopy();
    void aSaveOfEverythingOrALoadRemovesTheCopy();
    void closingTheWindowKeepsTheCopyAtOnce();
    void closingWhileNoCopyCanBeWrittenAsksAndNoKeepsTheEditor_data();
    void closingWhileNoCopyCanBeWrittenAsksAndNoKeepsTheEditor();
    void aRestoreOverTheSavedFileShowsOnlyWhatChangedAndSavesWithoutAsking();
    void aLoadOverWorkThatCannotBeSetAsideAsksFirst_data();
    void aLoadOverWorkThatCannotBeSetAsideAsksFirst();

private:
    QString previousFolder_;
};

void RecoveryTest::startUpQuestionWithBothAnswers_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("restored");
    QTest::newRow("Return answers Да") << QString() << true;
    QTest::newRow("Нет") << QStringLiteral("Нет") << false;
}

void RecoveryTest::startUpQuestionWithBothAnswers() {
    QFETCH(QString, button);
    QFETCH(bool, restored);
    QTemporaryDir folder;
    const auto work = WorkInProgress();
    QVERIFY(WriteRecoveryFile(CopyIn(folder), *work, {7, 7, 30, 20}));
    const QByteArray copyBytes = ReadAll(CopyIn(folder));
    const QString writtenAt =
        QFileInfo(CopyIn(folder)).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    KeptEditor editor(folder.path());
    editor.window->ask = [](const QString& question) { return AskYesNo(nullptr, question); };
    QuestionAnswerer answerer(button);

    editor.window->StartSession();

    QCOMPARE(answerer.question,
             QStringLiteral("Найдены несохранённые правки от %1. Восстановить их?").arg(writtenAt));
    QVERIFY(editor.messages.isEmpty());
    if (restored) {
        // In memory, all unsaved; the copy stays; "Levels.dat" was not written.
        QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('G'));
        QCOMPARE(CellAt(7, 20, 30).bonusKind, 3);
        QCOMPARE(levelStore.bonusCount[7], 1);
        QCOMPARE(editorState.levelsToSave, 7);
        QCOMPARE(editor.window->CSpinEdit1->text(), QStringLiteral("7"));
        // Where the designer was: level 8, the cursor on the bonus.
        QCOMPARE(editorState.currentLevel, 7);
        QCOMPARE(editorState.cursorX, 30);
        QCOMPARE(editorState.cursorY, 20);
        QCOMPARE(ReadAll(CopyIn(folder)), copyBytes);
        QVERIFY(SetAsideCopies(folder.path()).isEmpty());
        QVERIFY(!QFile::exists(folder.filePath(kLevelFileName)));
    } else {
        // Nothing restored, and nothing lost: the copy is set aside.
        QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('S'));
        QCOMPARE(editorState.levelsToSave, 1);
        QCOMPARE(editorState.currentLevel, 0);
        QVERIFY(!QFile::exists(CopyIn(folder)));
        QCOMPARE(ReadAll(SetAsideIn(folder)), copyBytes);
        QCOMPARE(editor.notes,
                 QStringList{kCopySetAside.arg(QFileInfo(SetAsideIn(folder)).fileName())});
    }
}

void RecoveryTest::aDamagedCopyIsSetAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    const auto work = WorkInProgress();
    QByteArray flipped = EncodeRecoveryFile(*work, {7, 0, 45, 45});
    flipped[100] = static_cast<char>(flipped[100] ^ 0x40);
    QTest::newRow("a byte changed") << flipped;
    QTest::newRow("cut short") << EncodeRecoveryFile(*work, {7, 0, 45, 45}).left(500);
    QTest::newRow("a level file, no copy")
        << QByteArray(reinterpret_cast<const char*>("\xde\0\0\0\0\0\0\0"), 8);
    QTest::newRow("empty") << QByteArray();
}

void RecoveryTest::aDamagedCopyIsSetAside() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    QFile copy(CopyIn(folder));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();
    KeptEditor editor(folder.path());
    editor.window->ask = [](const QString&) -> bool {
        qFatal("a damaged copy is not offered");
        return true;
    };

    editor.window->StartSession();

    QVERIFY(!SetAsideIn(folder).isEmpty());
    QCOMPARE(editor.messages,
             QStringList{kRecoveryDamaged.arg(QFileInfo(SetAsideIn(folder)).fileName())});
    QVERIFY(!QFile::exists(CopyIn(folder)));
    QCOMPARE(ReadAll(SetAsideIn(folder)), bytes);
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('S'));
    QVERIFY(editor.Document().KeepsCopy());
}

void RecoveryTest::aSecondEditorInTheFolderKeepsNoCopy() {
    QTemporaryDir folder;
    KeptEditor first(folder.path());
    first.window->StartSession();
    QVERIFY(first.Document().KeepsCopy());

    // A second document in the same folder, as a second editor has (another process in real
    // life; QLockFile refuses a second lock in the same process just the same).
    RecordingPrompts prompts;
    MemoryClipboard clipboard;
    LevelDocument second(levelStore, editorState, prompts, clipboard, {},
                         DocumentFile::InFolder(folder.path()));
    second.Start();
    const QStringList& told = prompts.told;

    QVERIFY(!second.KeepsCopy());
    QCOMPARE(told.size(), 1);
    QVERIFY2(
        told[0].startsWith(QStringLiteral("Эта папка уже открыта в другом редакторе (компьютер ")),
        qPrintable(told[0]));
}

void RecoveryTest::aPastedRegionIsInTheCopy() {
    QTemporaryDir folder;
    KeptEditor editor(folder.path());
    editor.window->StartSession();
    // A 3 x 2 piece of level 1 with an enemy, copied, and pasted where it was on level 6.
    CellAt(0, 40, 40) = {'0', 4, true, 3, 0, false, false};
    editorState.selection = CellSelection::Rect({40, 40, 3, 2});
    editor.window->ChordPressed(EditorChord::Copy);
    editorState.currentLevel = 5;
    editor.window->ChordPressed(EditorChord::PasteAtOrigin);
    editor.Tick();

    auto copy = std::make_unique<LevelStore>();
    RecoveryState state;
    QTRY_COMPARE(ReadRecoveryFile(CopyIn(folder), *copy, state), RecoveryFileProblem::Usable);
    QCOMPARE(copy->cells[5][40][40], (LevelCell{'0', 4, true, 3, 0, false, false}));
    QCOMPARE(copy->enemyCount[5], 1);
    QCOMPARE(state.level, 5);
}

void RecoveryTest::theCopyFollowsTheUnsavedWork() {
    QTemporaryDir folder;
    KeptEditor editor(folder.path());
    editor.window->StartSession();
    editor.Tick();
    QVERIFY(!QFile::exists(CopyIn(folder)));

    editor.Stroke({'3'});  // "G" under the cursor: unsaved work
    editor.Tick();
    QTRY_VERIFY(QFile::exists(CopyIn(folder)));
    auto copy = std::make_unique<LevelStore>();
    RecoveryState state;
    QTRY_COMPARE(ReadRecoveryFile(CopyIn(folder), *copy, state), RecoveryFileProblem::Usable);
    QCOMPARE(copy->cells[0][45][45].tile, std::uint8_t('G'));
    QCOMPARE(state.levelsToSave, 1);

    // Undone back to what was saved (nothing, here): no unsaved work, no copy; the document
    // looks again at most every 3 seconds.
    editor.window->UndoStep();
    QTRY_VERIFY_WITH_TIMEOUT((editor.Tick(), !QFile::exists(CopyIn(folder))), 6000);
}

void RecoveryTest::aSaveOfEverythingOrALoadRemovesTheCopy() {
    QTemporaryDir folder;
    KeptEditor editor(folder.path());
    editor.window->StartSession();
    editorState.currentLevel = 2;
    editor.Stroke({'3'});
    QVERIFY(editor.Document().KeepNow());
    QVERIFY(QFile::exists(CopyIn(folder)));

    // A Save of the first level ("Нет" to writing three) leaves level 3 unsaved: the copy stays.
    editor.answerYes = false;
    QTest::mouseClick(editor.window->Save, Qt::LeftButton);
    QCOMPARE(editor.questions.size(), 1);
    QVERIFY(QFile::exists(CopyIn(folder)));
    // A Save of three levels covers it.
    editor.window->CSpinEdit1->SetValue(3);
    QTest::mouseClick(editor.window->Save, Qt::LeftButton);
    QVERIFY(!QFile::exists(CopyIn(folder)));

    editor.Stroke({'E'});
    QVERIFY(editor.Document().KeepNow());
    QVERIFY(QFile::exists(CopyIn(folder)));
    QTest::mouseClick(editor.window->Open, Qt::LeftButton);
    QVERIFY(editor.messages.isEmpty());
    QVERIFY(!QFile::exists(CopyIn(folder)));
    // The unsaved "E" the Load replaced is set aside, not lost, and the notes say where (the
    // window's own notes of the Saves and the Load come through the same prompts).
    QVERIFY(!SetAsideIn(folder).isEmpty());
    QVERIFY2(editor.notes.contains(kWorkSetAside.arg(QFileInfo(SetAsideIn(folder)).fileName())),
             qPrintable(editor.notes.join('\n')));
}

void RecoveryTest::closingTheWindowKeepsTheCopyAtOnce() {
    QTemporaryDir folder;
    KeptEditor editor(folder.path());
    editor.window->StartSession();
    editor.window->show();
    editor.Stroke({'7'});

    editor.window->close();  // as Escape or the desktop closes it

    auto copy = std::make_unique<LevelStore>();
    RecoveryState state;
    QCOMPARE(ReadRecoveryFile(CopyIn(folder), *copy, state), RecoveryFileProblem::Usable);
    QCOMPARE(copy->cells[0][45][45].tile, std::uint8_t('d'));
    QVERIFY(!editor.window->isVisible());
}

void RecoveryTest::closingWhileNoCopyCanBeWrittenAsksAndNoKeepsTheEditor_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Return answers Нет") << QString() << false;
    QTest::newRow("Да") << QStringLiteral("Да") << true;
}

// The folder turns read-only under the editor (a full disk does the same): the copy of unsaved
// work cannot be written, and closing asks, through the real question box, with "Нет" the
// default.
void RecoveryTest::closingWhileNoCopyCanBeWrittenAsksAndNoKeepsTheEditor() {
    QFETCH(QString, button);
    QFETCH(bool, closes);
    QTemporaryDir folder;
    KeptEditor editor(folder.path());
    editor.window->askNoDefault = [](const QString& question) {
        return AskYesNoDefaultNo(nullptr, question);
    };
    editor.window->StartSession();
    editor.window->show();
    editor.Stroke({'7'});
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder.path()});
    const auto writable = qScopeGuard([&folder] {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder.path()});
    });
    if (QFile probe(folder.filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly)) {
        QSKIP("this folder stays writable here (no immutable flag)");
    }
    QuestionAnswerer answerer(button);

    editor.window->close();

    QVERIFY2(answerer.question.startsWith(
                 QStringLiteral("Не удается записать копию несохранённых правок (")),
             qPrintable(answerer.question));
    QVERIFY(answerer.question.endsWith(QStringLiteral("). Закрыть редактор без неё?")));
    QCOMPARE(editor.window->isVisible(), !closes);
}

// Two levels designed and saved, then one of them changed, and the editor ended: restored over
// that same "Levels.dat", only the changed level is unsaved, and a Save replaces the file it was
// saved to without asking whether to.
void RecoveryTest::aRestoreOverTheSavedFileShowsOnlyWhatChangedAndSavesWithoutAsking() {
    QTemporaryDir folder;
    {
        KeptEditor first(folder.path());
        first.window->StartSession();
        first.Stroke({'3'});
        editorState.currentLevel = 1;
        first.Stroke({'3'});
        first.window->CSpinEdit1->SetValue(2);
        QTest::mouseClick(first.window->Save, Qt::LeftButton);
        QVERIFY(first.questions.isEmpty());
        first.Stroke({'E'});
        QVERIFY(first.Document().KeepNow());
    }
    const QByteArray saved = ReadAll(folder.filePath(kLevelFileName));
    KeptEditor second(folder.path());
    second.window->ask = [](const QString&) { return true; };

    second.window->StartSession();

    QCOMPARE(CellAt(1, 45, 45).tile, std::uint8_t('E'));
    QVERIFY2(
        second.window->Status->Shown().session.startsWith(QStringLiteral("не сохранён уровень 2")),
        qPrintable(second.window->Status->Shown().session));
    QTest::mouseClick(second.window->Save, Qt::LeftButton);
    QCOMPARE(second.questions, QStringList{});
    QVERIFY(ReadAll(folder.filePath(kLevelFileName)) != saved);
    QVERIFY(!QFile::exists(CopyIn(folder)));
}

void RecoveryTest::aLoadOverWorkThatCannotBeSetAsideAsksFirst_data() {
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("Нет keeps the work") << false;
    QTest::newRow("Да loads") << true;
}

// A folder where nothing can be written any more (a full disk does the same): the unsaved work
// a Load would replace cannot be set aside, so the Load asks first, "Нет" the default, and
// "Нет" leaves the work as it was.
void RecoveryTest::aLoadOverWorkThatCannotBeSetAsideAsksFirst() {
    QFETCH(bool, answerYes);
    QTemporaryDir folder;
    {
        auto levels = std::make_unique<LevelStore>();
        ResetLevelStore(*levels);
        QVERIFY(SaveLevelFile(folder.filePath(kLevelFileName), *levels, 1));
    }
    KeptEditor editor(folder.path());
    QStringList asked;
    editor.window->askNoDefault = [&](const QString& question) {
        asked << question;
        return answerYes;
    };
    editor.window->StartSession();
    editor.Stroke({'3'});
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder.path()});
    const auto writable = qScopeGuard([&folder] {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder.path()});
    });
    if (QFile probe(folder.filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly)) {
        QSKIP("this folder stays writable here (no immutable flag)");
    }

    QTest::mouseClick(editor.window->Open, Qt::LeftButton);

    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith(QStringLiteral("Не удается отложить несохранённые правки (")),
             qPrintable(asked[0]));
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t(answerYes ? 'S' : 'G'));
    // No note says the work was set aside (the Load's own note comes through the same prompts).
    QVERIFY2(!editor.notes.join('\n').contains(QStringLiteral("отложены")),
             qPrintable(editor.notes.join('\n')));
}

GUI_TEST_MAIN(RecoveryTest) {
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "recovery_test.moc"
