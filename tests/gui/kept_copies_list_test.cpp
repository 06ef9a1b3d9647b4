#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/KeptCopiesDialog.h"
#include "app/StatusLine.h"
#include "app/TFGame.h"
#include "level/LevelFile.h"
#include "level/LevelFileBackups.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "platform/KeyboardStateFilter.h"
#include "platform/TCSpinEdit.h"
#include "session/EditorState.h"
#include "session/KeptCopies.h"
#include "session/RecoveryCopy.h"
#include "support/EditorInFolder.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

const QString kLevels = QStringLiteral("Levels.dat");

using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

// Works the list of kept copies once it is up and has the keyboard, as a designer does: the keys
// go to its window one after the other (the last one closes it). Keeps what the list showed.
class ListDriver : public QObject {
public:
    explicit ListDriver(Keys keys) : keys_(std::move(keys)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Drive(); });
        timer_.start(20);
    }

    bool done = false;
    QStringList headers;
    QStringList rows;  // the columns of each row, joined with " | "
    QStringList labels;

private:
    void Drive() {
        auto* dialog = qobject_cast<KeptCopiesDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isActiveWindow()) {
            return;
        }
        timer_.stop();
        const QTreeWidget* list = dialog->List();
        for (int column = 0; column < list->columnCount(); ++column) {
            headers << list->headerItem()->text(column);
        }
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QStringList columns;
            for (int column = 0; column < list->columnCount(); ++column) {
                columns << list->topLevelItem(row)->text(column);
            }
            rows << columns.join(QStringLiteral(" | "));
        }
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            labels << label->text();
        }
        for (const auto& [key, modifiers] : keys_) {
            QTest::keyClick(dialog->windowHandle(), key, modifiers);
        }
        done = true;
    }

    Keys keys_;
    QTimer timer_;
};

KeptCopy Readable(int hour) {
    return {KeptCopy::Kind::SetAside,
            QStringLiteral("/f/Levels.recovery.x.dat"),
            QDateTime(QDate(2026, 12, 17), QTime(hour, 0)),
            {0, 2, 3, 4, 12},
            {}};
}

// Four copies, the second of which cannot be read.
std::vector<KeptCopy> FourCopies() {
    std::vector<KeptCopy> copies{Readable(12), Readable(11), Readable(10), Readable(9)};
    copies[1].problem = QStringLiteral("копия повреждена");
    copies[2].kind = KeptCopy::Kind::Backup;
    copies[2].path = QStringLiteral("/f/Levels.backup/Levels.y.dat");
    copies[2].differingLevels.clear();
    return copies;
}

// The editor with its session started; keys may be the real filter.
struct KeptEditor : EditorWithSession {
    using EditorWithSession::EditorWithSession;

    QString Session() const { return window->Status->Shown().session; }
};

std::unique_ptr<LevelStore> StoreWith(int level, int row, int column, char tile) {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    store->cells[level][row][column].tile = static_cast<std::uint8_t>(tile);
    return store;
}

bool WrittenAt(const QString& path, const QDateTime& time) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}

// A set-aside copy under a name and a time long past, so that whatever the editor sets aside
// now is newer.
QString PutSetAside(const QString& folder, int second, const LevelStore& store,
                    const RecoveryState& state) {
    const QString path = QDir(folder).filePath(
        QStringLiteral("Levels.recovery.2000-01-01_10-00-%1.dat").arg(second, 2, 10, QChar('0')));
    if (!WriteRecoveryFile(path, store, state) ||
        !WrittenAt(path, QDateTime(QDate(2000, 1, 1), QTime(10, 0, second)))) {
        return {};
    }
    return path;
}

}  // namespace

class KeptCopiesListTest : public QObject {
    Q_OBJECT

private slots:
    void init() { previousFolder_ = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(previousFolder_); }

    void theListGoesByKeysAlone_data();
    void theListGoesByKeysAlone();
    void theListGoesByMouse();
    void ctrlShiftOBringsACopyBackAsOneUndoStepAfterSettingTheWorkAside();
    void aBackupComesBackWithItsLevelCountAndNothingSavedIsSetAside();
    void theOldestCopyComesBackThoughSettingTheWorkAsidePrunesIt();
    void workThatCannotBeSetAsideIsReplacedOnlyWhenTheDesignerSaysSo_data();
    void workThatCannotBeSetAsideIsReplacedOnlyWhenTheDesignerSaysSo();
    void aFolderThatKeepsNothingSaysSo();

private:
    QString previousFolder_;
};

void KeptCopiesListTest::theListGoesByKeysAlone_data() {
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("picked");  // -1: none
    QTest::newRow("Return: the newest") << Keys{{Qt::Key_Return, {}}} << 0;
    QTest::newRow("Down passes the one that cannot be read")
        << Keys{{Qt::Key_Down, {}}, {Qt::Key_Return, {}}} << 2;
    QTest::newRow("Down, Down, Up") << Keys{{Qt::Key_Down, {}},
                                            {Qt::Key_Down, {}},
                                            {Qt::Key_Up, {}},
                                            {Qt::Key_Enter, Qt::KeypadModifier}}
                                    << 2;
    QTest::newRow("End: the oldest") << Keys{{Qt::Key_End, {}}, {Qt::Key_Return, {}}} << 3;
    QTest::newRow("Escape closes") << Keys{{Qt::Key_Down, {}}, {Qt::Key_Escape, {}}} << -1;
}

void KeptCopiesListTest::theListGoesByKeysAlone() {
    QFETCH(Keys, keys);
    QFETCH(int, picked);
    ListDriver driver(keys);

    const std::optional<std::size_t> chosen = PickKeptCopy(FourCopies(), kLevels, nullptr);

    QVERIFY(driver.done);
    QCOMPARE(chosen.has_value(), picked >= 0);
    if (chosen) {
        QCOMPARE(static_cast<int>(*chosen), picked);
    }
    QCOMPARE(driver.labels,
             (QStringList{QStringLiteral("Отложенные правки и прежние Levels.dat, новые сверху"),
                          QStringLiteral("↑ ↓ — выбрать, Return — вернуть в редактор как "
                                         "несохранённые правки, Escape — закрыть")}));
    QCOMPARE(driver.headers,
             (QStringList{QStringLiteral("Когда"), QStringLiteral("Что"),
                          QStringLiteral("Отличаются уровни"), QStringLiteral("Файл")}));
    QCOMPARE(
        driver.rows,
        (QStringList{QStringLiteral("17.12.2026 12:00:00 | отложенные правки | 1, 3–5, 13 | "
                                    "Levels.recovery.x.dat"),
                     QStringLiteral("17.12.2026 11:00:00 | отложенные правки | не вернуть: копия "
                                    "повреждена | Levels.recovery.x.dat"),
                     QStringLiteral("17.12.2026 10:00:00 | Levels.dat до сохранения | никакие | "
                                    "Levels.backup/Levels.y.dat"),
                     QStringLiteral("17.12.2026 09:00:00 | отложенные правки | 1, 3–5, 13 | "
                                    "Levels.recovery.x.dat")}));
}

void KeptCopiesListTest::theListGoesByMouse() {
    for (const bool doubleClick : {true, false}) {
        KeptCopiesDialog dialog(FourCopies(), kLevels);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTreeWidget* list = dialog.List();
        const QPoint third = list->visualItemRect(list->topLevelItem(2)).center();
        // A double click is a click and then a second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        if (doubleClick) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
        } else {
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Вернуть")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Picked(), std::optional<std::size_t>(2));
    }
    // "Закрыть" picks nothing, and a row that cannot be read cannot be picked.
    KeptCopiesDialog dialog(FourCopies(), kLevels);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget* list = dialog.List();
    const QPoint second = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    QVERIFY(!dialog.Picked());
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Закрыть")) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.Picked());
}

// The real keys: Ctrl+Shift+O through the window's chord filter and the editor's key state, the
// list, Return.
void KeptCopiesListTest::ctrlShiftOBringsACopyBackAsOneUndoStepAfterSettingTheWorkAside() {
    KeyboardStateFilter keys;
    qApp->installEventFilter(&keys);
    const auto removeFilter = qScopeGuard([&keys] { qApp->removeEventFilter(&keys); });
    KeptEditor editor(&keys);
    const QString folder = editor.folder.path();
    const QString aside = PutSetAside(folder, 1, *StoreWith(5, 20, 30, 'E'), {7, 5, 30, 20});
    QVERIFY(!aside.isEmpty());
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Unsaved work: a "G" on level 1.
    QTest::keyPress(window.windowHandle(), Qt::Key_3);
    editor.Tick();
    QTest::keyRelease(window.windowHandle(), Qt::Key_3);
    editor.Tick();
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('G'));
    ListDriver driver(Keys{{Qt::Key_Return, {}}});

    QTest::keyClick(window.windowHandle(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);

    QTRY_VERIFY(driver.done);
    QCOMPARE(driver.rows.size(), 1);
    QVERIFY2(driver.rows[0].endsWith(QStringLiteral(" | отложенные правки | 1, 6 | "
                                                    "Levels.recovery.2000-01-01_10-00-01.dat")),
             qPrintable(driver.rows[0]));
    QTRY_COMPARE(CellAt(5, 20, 30).tile, std::uint8_t('E'));
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('S'));
    // Where the copy was: its save count, level and cursor.
    QCOMPARE(editorState.levelsToSave, 7);
    QCOMPARE(window.CSpinEdit1->Value(), 7);
    QCOMPARE(editorState.currentLevel, 5);
    QCOMPARE(editorState.cursorX, 30);
    QCOMPARE(editorState.cursorY, 20);
    // The O of the chord was no palette key: a tick leaves the cursor's cell alone.
    editor.Tick();
    QCOMPARE(CellAt(5, 20, 30).tile, std::uint8_t('E'));

    // The work it replaced was set aside first, as a copy of its own.
    const QStringList setAside = SetAsideCopies(folder);
    QCOMPARE(setAside.size(), 2);
    QCOMPARE(QDir(folder).filePath(setAside[1]), aside);
    auto kept = std::make_unique<LevelStore>();
    RecoveryState keptState;
    QCOMPARE(ReadRecoveryFile(QDir(folder).filePath(setAside[0]), *kept, keptState),
             RecoveryFileProblem::Usable);
    QCOMPARE(kept->cells[0][45][45].tile, std::uint8_t('G'));
    QVERIFY2(editor.Session().contains(kWorkSetAside.arg(setAside[0])),
             qPrintable(editor.Session()));
    QVERIFY2(editor.Session().contains(QStringLiteral(
                 "Возвращено из Levels.recovery.2000-01-01_10-00-01.dat: уровни 1, 6")),
             qPrintable(editor.Session()));
    // Unsaved work, as after a restore: "Levels.dat" was not written.
    QVERIFY(!QFile::exists(QDir(folder).filePath(kLevelFileName)));
    QTRY_VERIFY2(
        (editor.Tick(), editor.Session().contains(QStringLiteral("не сохранён уровень 6"))),
        qPrintable(editor.Session()));

    // One undo step: the work is back, then the stroke before it.
    window.UndoStep();
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('G'));
    QCOMPARE(CellAt(5, 20, 30).tile, kResetCell.tile);
    QCOMPARE(editorState.levelsToSave, 1);
    window.UndoStep();
    QCOMPARE(CellAt(0, 45, 45).tile, kResetCell.tile);
    QVERIFY(!window.History().CanUndo());
}

void KeptCopiesListTest::aBackupComesBackWithItsLevelCountAndNothingSavedIsSetAside() {
    KeptEditor editor;
    const QString folder = editor.folder.path();
    QVERIFY(QDir(folder).mkdir(kLevelBackupFolder));
    const QString backup =
        QDir(folder).filePath(QStringLiteral("Levels.backup/Levels.2000-01-01_10-00-00.dat"));
    QVERIFY(SaveLevelFile(backup, *StoreWith(2, 10, 10, '0'), 3));
    editorState.currentLevel = 4;
    editor.window->pickKeptCopy = [](const std::vector<KeptCopy>& copies) {
        return copies.size() == 1 ? std::optional<std::size_t>(0) : std::nullopt;
    };

    editor.window->ChooseKeptCopy();

    QCOMPARE(CellAt(2, 10, 10).tile, std::uint8_t('0'));
    QCOMPARE(editorState.levelsToSave, 3);
    QCOMPARE(editorState.currentLevel, 4);  // a backup holds no place of the designer's
    QVERIFY(SetAsideCopies(folder).isEmpty());
    QVERIFY2(editor.Session().contains(QStringLiteral(
                 "Возвращено из Levels.backup/Levels.2000-01-01_10-00-00.dat: уровень 3")),
             qPrintable(editor.Session()));
    QVERIFY(editor.questions.isEmpty());
}

// Setting the work aside keeps the newest ten set-aside copies: the oldest goes, the one picked,
// which had been read before.
void KeptCopiesListTest::theOldestCopyComesBackThoughSettingTheWorkAsidePrunesIt() {
    KeptEditor editor;
    const QString folder = editor.folder.path();
    for (int second = 0; second < kSetAsideCopiesKept; ++second) {
        QVERIFY(!PutSetAside(folder, second, *StoreWith(9, 9, 9 + second, 'E'), {}).isEmpty());
    }
    editor.Stroke({'3'});
    editor.window->pickKeptCopy = [](const std::vector<KeptCopy>& copies) {
        return std::optional<std::size_t>(copies.size() - 1);
    };

    editor.window->ChooseKeptCopy();

    QCOMPARE(CellAt(9, 9, 9).tile, std::uint8_t('E'));
    QCOMPARE(CellAt(0, 45, 45).tile, kResetCell.tile);
    const QStringList setAside = SetAsideCopies(folder);
    QCOMPARE(setAside.size(), kSetAsideCopiesKept);
    QVERIFY(!setAside.contains(QStringLiteral("Levels.recovery.2000-01-01_10-00-00.dat")));
}

void KeptCopiesListTest::workThatCannotBeSetAsideIsReplacedOnlyWhenTheDesignerSaysSo_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Нет: the work stays") << false;
    QTest::newRow("Да: replaced, Ctrl+Z brings it back") << true;
}

// The folder turns read-only under the editor (a full disk does the same).
void KeptCopiesListTest::workThatCannotBeSetAsideIsReplacedOnlyWhenTheDesignerSaysSo() {
    QFETCH(bool, yes);
    KeptEditor editor;
    const QString folder = editor.folder.path();
    QVERIFY(!PutSetAside(folder, 1, *StoreWith(5, 20, 30, 'E'), {7, 5, 30, 20}).isEmpty());
    editor.Stroke({'3'});
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    const auto writable = qScopeGuard([&folder] {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    });
    if (QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        probe.open(QIODevice::WriteOnly)) {
        QSKIP("this folder stays writable here (no immutable flag)");
    }
    editor.window->pickKeptCopy = [](const std::vector<KeptCopy>&) {
        return std::optional<std::size_t>(0);
    };
    editor.answerYes = yes;

    editor.window->ChooseKeptCopy();

    QCOMPARE(editor.questions.size(), 1);
    QVERIFY2(editor.questions[0].startsWith(
                 QStringLiteral("Не удается отложить несохранённые правки (")),
             qPrintable(editor.questions[0]));
    QVERIFY(editor.questions[0].endsWith(QStringLiteral(
        "). Заменить их всё равно? Вернуть их тогда можно будет только отменой (Ctrl+Z).")));
    QCOMPARE(CellAt(5, 20, 30).tile, yes ? std::uint8_t('E') : kResetCell.tile);
    QCOMPARE(CellAt(0, 45, 45).tile, yes ? kResetCell.tile : std::uint8_t('G'));
    if (yes) {
        editor.window->UndoStep();
        QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('G'));
    }
}

void KeptCopiesListTest::aFolderThatKeepsNothingSaysSo() {
    KeptEditor editor;
    editor.window->pickKeptCopy = [](const std::vector<KeptCopy>&) -> std::optional<std::size_t> {
        qFatal("an empty list is not shown");
        return std::nullopt;
    };

    editor.window->ChooseKeptCopy();

    QVERIFY2(editor.Session().contains(
                 QStringLiteral("Ни отложенных правок, ни прежних Levels.dat в этой папке нет")),
             qPrintable(editor.Session()));
}

GUI_TEST_MAIN(KeptCopiesListTest) {
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    KeptCopiesListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "kept_copies_list_test.moc"
