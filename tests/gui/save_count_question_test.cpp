/*
 * Runs one save scenario per data row through a real editor window and checks that work lying past
 * the save count raises a question before saving. A row sets the count through its spin control,
 * edits some levels, fixes the yes or no answer in advance and saves. The outcome is then compared
 * in the question asked, the header on disk, the shared editorState and the control itself. Rows
 * where the answer is yes save a second time to show that the question does not return.
 */
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <memory>
#include <vector>

#include "app/StatusLine.h"
#include "app/TFGame.h"
#include "level/LevelFile.h"
#include "platform/TCSpinEdit.h"
#include "session/EditorState.h"
#include "support/EditorInFolder.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

// The editor with its session started, where levels are edited and saved.
struct KeptEditor : EditorWithSession {
    // A "0" under the cursor of each level, as a designer's key does.
    void Edit(const std::vector<int>& levels) {
        for (const int level : levels) {
            // Indices are zero-based while the questions count from 1, so 12 here is "Уровень 13"
            // in the text.
            editorState.currentLevel = level;
            Stroke({'1'});
        }
    }

    // The level count in the header of "Levels.dat"; -1 without a file.
    qint32 SavedLevelCount() const {
        QFile file(folder.filePath(kLevelFileName));
        if (!file.open(QIODevice::ReadOnly)) {
            return -1;
        }
        const QByteArray header = file.read(8);
        qint32 count = -1;
        // A header shorter than 8 bytes leaves -1, so a truncated file fails the comparison just
        // as a missing one does.
        if (header.size() == 8) {
            // The count is bytes 4 to 7, copied in the host's byte order.
            std::memcpy(&count, header.constData() + 4, 4);
        }
        return count;
    }
};

}  // namespace

// QTest stores column values in QVariant, which needs this type registered; the macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<int>)

class SaveCountQuestionTest : public QObject {
    Q_OBJECT

private slots:
    void workPastTheSaveCountIsAskedFor_data();
    void workPastTheSaveCountIsAskedFor();
};

void SaveCountQuestionTest::workPastTheSaveCountIsAskedFor_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<std::vector<int>>("edited");  // levels 0..99
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");  // empty: none
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("shown");  // what the save count's control shows afterwards

    // The store starts reset: the levels between the count and the last one changed are empty.
    QTest::newRow("level 13 past 12, Да")
        << 12 << std::vector<int>{12} << true
        << QStringLiteral("Уровень 13 изменён, но сохраняются только 12. Сохранять 13 уровней?")
        << 13 << 13;
    // Refusing the larger count does not cancel the save: the file is still written, with 12
    // levels.
    QTest::newRow("level 13 past 12, Нет")
        << 12 << std::vector<int>{12} << false
        << QStringLiteral("Уровень 13 изменён, но сохраняются только 12. Сохранять 13 уровней?")
        << 12 << 12;
    QTest::newRow("levels 13 and 14 past 12, none empty")
        << 12 << std::vector<int>{12, 13} << true
        << QStringLiteral("Уровни 13, 14 изменены, но сохраняются только 12. Сохранять 14 уровней?")
        << 14 << 14;
    // Index 3 is level 4, already within 12, so the question leaves it out. Of levels 13 to 15
    // only 14 is untouched, hence one empty level.
    QTest::newRow("levels 13 and 15 past 12, one within, Да")
        << 12 << std::vector<int>{3, 12, 14} << true
        << QStringLiteral(
               "Уровни 13, 15 изменены, но сохраняются только 12. Сохранять 15 уровней? "
               "Вместе с ними сохранится 1 пустой уровень.")
        << 15 << 15;
    // Levels 14 to 56 are the 43 empty ones. The control stops at 50, yet the file and editorState
    // must hold 57.
    QTest::newRow("level 57 past 13")
        << 13 << std::vector<int>{56} << true
        << QStringLiteral(
               "Уровень 57 изменён, но сохраняются только 13. Сохранять 57 уровней? "
               "Вместе с ними сохранятся 43 пустых уровня.")
        << 57 << 50;
    // Neighbouring levels 21, 22 and 23 fold into a range, while level 2 stands alone. Levels 3 to
    // 20 give the 18 empty ones.
    QTest::newRow("a run past 1")
        << 1 << std::vector<int>{1, 20, 21, 22} << true
        << QStringLiteral(
               "Уровни 2, 21–23 изменены, но сохраняется только 1. Сохранять 23 уровня? "
               "Вместе с ними сохранятся 18 пустых уровней.")
        << 23 << 23;
    QTest::newRow("level 100, past what the control reaches")
        << 50 << std::vector<int>{99} << true
        << QStringLiteral(
               "Уровень 100 изменён, но сохраняются только 50. Сохранять 100 уровней? "
               "Вместе с ними сохранятся 49 пустых уровней.")
        << 100 << 50;
    // Index 11 is level 12, the last one inside a count of 12, so this row pins the boundary.
    QTest::newRow("all within the count: no question")
        << 12 << std::vector<int>{0, 11} << true << QString() << 12 << 12;
}

void SaveCountQuestionTest::workPastTheSaveCountIsAskedFor() {
    QFETCH(int, count);
    QFETCH(std::vector<int>, edited);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(int, saved);
    QFETCH(int, shown);
    KeptEditor editor;
    editor.window->CSpinEdit1->SetValue(count);
    // Confirms that the control's value reached editorState before anything depends on it.
    QCOMPARE(editorState.levelsToSave, count);
    editor.Edit(edited);
    // The answer must be in place before SaveClick, since the question is raised and answered
    // during that call.
    editor.answerYes = yes;

    editor.window->SaveClick();

    // Comparing the whole list also catches a question asked twice.
    QCOMPARE(editor.questions, question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(editor.SavedLevelCount(), saved);
    QCOMPARE(editorState.levelsToSave, saved);
    QCOMPARE(editor.window->CSpinEdit1->Value(), shown);
    // What was left out is said; once it is all saved, Save asks no more.
    const QString session = editor.window->Status->Shown().session;
    QCOMPARE(session.contains(QStringLiteral("не сохранён")), yes ? false : true);
    if (yes) {
        // Drops the first save's question so that the check below sees only what the second save
        // asks.
        editor.questions.clear();
        editor.window->SaveClick();
        QVERIFY(editor.questions.isEmpty());
    }
}

GUI_TEST_MAIN(SaveCountQuestionTest) {
    QApplication application(argc, argv);
    // Each row has its own editor window, so closing one must not make the application quit while
    // later rows remain.
    application.setQuitOnLastWindowClosed(false);
    SaveCountQuestionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "save_count_question_test.moc"
