// The walk through merge conflicts and design problems in the window, with the real keys: F8
// and Shift+F8 through the window's chord filter, Ctrl+1 and Ctrl+2 that decide a conflict and
// write no tile (1 and 2 are tile keys), and what the status line's line of problems says.
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

#include "app/StatusLine.h"
#include "app/StatusText.h"
#include "app/TFGame.h"
#include "exchange/ConflictsJson.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "platform/KeyboardStateFilter.h"
#include "session/EditorState.h"
#include "support/EditorInFolder.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

const LevelCell kOurs{'a', 0, false, 1, 0, false, false};
const LevelCell kTheirs{'E', 0, false, 1, 0, false, false};

// In folder: "Levels.dat" of two levels, level 1 fine but for a cell in conflict at column 40,
// row 40 (ours "a", theirs "E"), level 2 fine but for a second start mark at column 30, row 60.
void PutMergedFile(const QString& folder) {
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    for (int level = 0; level < 2; ++level) {
        store->cells[level][45][45].babyMark = true;
        store->cells[level][50][40].tile = 'E';
    }
    store->cells[0][40][40] = kOurs;
    store->cells[1][60][30].babyMark = true;
    QVERIFY(SaveLevelFile(QDir(folder).filePath(kLevelFileName), *store, 2));
    QFile conflicts(QDir(folder).filePath("Levels.conflicts"));
    QVERIFY(conflicts.open(QIODevice::WriteOnly));
    conflicts.write(ConflictsText({{0, 40, 40, kResetCell, kOurs, kTheirs}}));
}

}  // namespace

class ProblemsWalkTest : public QObject {
    Q_OBJECT

private slots:
    void realKeysWalkAndDecide();
    void realKeysMendAProblemOfTheLevel();
    void problemsLine_data();
    void problemsLine();
};

void ProblemsWalkTest::realKeysWalkAndDecide() {
    KeyboardStateFilter keys;
    qApp->installEventFilter(&keys);
    const auto removeFilter = qScopeGuard([&keys] { qApp->removeEventFilter(&keys); });
    EditorInTemporaryFolder editor(&keys);
    PutMergedFile(editor.folder.path());
    editor.window->StartSession();
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto problems = [&window] { return window.Status->Shown().problems; };
    QCOMPARE(problems(), QStringLiteral("конфликтов слияния: 1  ·  проблем: 0 на уровне, 1 всего"));

    QTest::keyClick(window.windowHandle(), Qt::Key_F8);
    editor.Tick();
    QCOMPARE(editorState.currentLevel, 0);
    QCOMPARE(editorState.cursorX, 40);
    QCOMPARE(editorState.cursorY, 40);
    QVERIFY2(problems().endsWith(QStringLiteral(
                 "Конфликт 1 из 1 · уровень 1, столбец 40, строка 40: наша клетка 0x61 \"a\" "
                 "знак: стрелка влево, их 0x45 \"E\" выход (Ctrl+1 / Ctrl+2)")),
             qPrintable(problems()));

    // Ctrl+2 takes theirs; its 2 writes no tile "6" in the ticks after it.
    QTest::keyClick(window.windowHandle(), Qt::Key_2, Qt::ControlModifier);
    editor.Tick();
    editor.Tick();
    QCOMPARE(CellAt(0, 40, 40), kTheirs);
    QCOMPARE(problems(), QStringLiteral("проблем: 0 на уровне, 1 всего  ·  Взята их клетка; "
                                        "открытых конфликтов: 0"));

    // Shift+F8 from the conflict decided goes round to the last problem: level 2's.
    QTest::keyClick(window.windowHandle(), Qt::Key_F8, Qt::ShiftModifier);
    editor.Tick();
    QCOMPARE(editorState.currentLevel, 1);
    QCOMPARE(editorState.cursorX, 30);
    QCOMPARE(editorState.cursorY, 60);
    QCOMPARE(problems(), QStringLiteral("проблем: 1 на уровне, 1 всего  ·  Проблема 1 из 1 · "
                                        "уровень 2, столбец 30, строка 60: вторая стартовая "
                                        "метка (G); первая: столбец 45, строка 45"));

    // Ctrl+1 where there is no conflict says so and writes no tile "0".
    QTest::keyClick(window.windowHandle(), Qt::Key_1, Qt::ControlModifier);
    editor.Tick();
    editor.Tick();
    QCOMPARE(CellAt(1, 60, 30).tile, kResetCell.tile);
    QVERIFY2(window.Status->Shown().session.endsWith(
                 QStringLiteral("Здесь нет открытого конфликта слияния (F8 ведёт к следующему)")),
             qPrintable(window.Status->Shown().session));

    // Taking theirs was one step.
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    editor.Tick();
    QCOMPARE(CellAt(0, 40, 40), kOurs);
    QCOMPARE(problems().left(23), QStringLiteral("конфликтов слияния: 1  "));
}

// F8 to a level's missing start mark leaves the cursor where it was and says so; G there places
// the mark, and the problem leaves the status line at the next tick.
void ProblemsWalkTest::realKeysMendAProblemOfTheLevel() {
    KeyboardStateFilter keys;
    qApp->installEventFilter(&keys);
    const auto removeFilter = qScopeGuard([&keys] { qApp->removeEventFilter(&keys); });
    EditorInTemporaryFolder editor(&keys);
    {
        auto store = std::make_unique<LevelStore>();
        ResetLevelStore(*store);
        store->cells[0][50][40].tile = 'E';  // a doorway, and no start mark
        QVERIFY(SaveLevelFile(QDir(editor.folder.path()).filePath(kLevelFileName), *store, 1));
    }
    editor.window->StartSession();
    TFGame& window = *editor.window;
    window.OpenClick();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    editorState.cursorX = 20;
    editorState.cursorY = 31;
    const auto problems = [&window] { return window.Status->Shown().problems; };

    QTest::keyClick(window.windowHandle(), Qt::Key_F8);
    editor.Tick();
    QCOMPARE(editorState.currentLevel, 0);
    QCOMPARE(editorState.cursorX, 20);
    QCOMPARE(editorState.cursorY, 31);
    QCOMPARE(problems(), QStringLiteral("проблем: 1 на уровне, 1 всего  ·  Проблема 1 из 1 · "
                                        "уровень 1: на уровне нет стартовой метки (G) (курсор "
                                        "на месте)"));

    QTest::keyClick(window.windowHandle(), Qt::Key_G);
    editor.Tick();
    editor.Tick();
    QVERIFY(CellAt(0, 31, 20).babyMark);
    QCOMPARE(editorState.cursorX, 20);
    QCOMPARE(editorState.cursorY, 31);
    QCOMPARE(problems(), QStringLiteral("проблем: 0 на уровне, 0 всего"));
}

void ProblemsWalkTest::problemsLine_data() {
    QTest::addColumn<int>("onLevel");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("conflicts");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("line");
    QTest::newRow("counts") << 2 << 7 << 0 << QString() << QString()
                            << QStringLiteral("проблем: 2 на уровне, 7 всего");
    QTest::newRow("conflicts first")
        << 0 << 0 << 3 << QString() << QString()
        << QStringLiteral("конфликтов слияния: 3  ·  проблем: 0 на уровне, 0 всего");
    QTest::newRow("the one shown last")
        << 1 << 1 << 0 << QString() << QStringLiteral("Проблема 1 из 1 · уровень 1: x")
        << QStringLiteral("проблем: 1 на уровне, 1 всего  ·  Проблема 1 из 1 · уровень 1: x");
    QTest::newRow("rules refused")
        << 0 << 0 << 1 << QStringLiteral("levels.rules: line 2: x") << QString()
        << QStringLiteral("проверок нет: levels.rules: line 2: x");
}

void ProblemsWalkTest::problemsLine() {
    QFETCH(int, onLevel);
    QFETCH(int, total);
    QFETCH(int, conflicts);
    QFETCH(QString, refused);
    QFETCH(QString, shown);
    StatusFacts facts;
    facts.problems = {onLevel, total, conflicts, refused, shown};

    QTEST(ComposeStatus(facts).problems, "line");
}

GUI_QTEST_MAIN(ProblemsWalkTest)
#include "problems_walk_test.moc"
