#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

// The window tests are one program (gui_tests) rather than one per file: linking the window and
// its layers into sixteen programs cost more than compiling some of the tests. Each test class
// registers how it starts (the application object it needs, then QTest::qExec), and the program
// runs the one class named first on its command line, so each class still runs in a process of
// its own, with an application of its own, and ctest reports it on a line of its own.
namespace LevelEditor::GuiTests {

using Run = int (*)(int argc, char** argv);

// Records run as the way to start the test class className; true, for a static initialiser.
bool Register(const char* className, Run run);

}  // namespace LevelEditor::GuiTests

// In place of a test file's own main(): GUI_TEST_MAIN(SomeTest) { ...body of main... }
#define GUI_TEST_MAIN(TestClass)                                     \
    static int Run##TestClass(int argc, char** argv);                \
    [[maybe_unused]] static const bool registered##TestClass =       \
        LevelEditor::GuiTests::Register(#TestClass, Run##TestClass); \
    static int Run##TestClass(int argc, char** argv)

// What QTEST_MAIN and QTEST_GUILESS_MAIN do in a program of their own.
#define GUI_TEST_APPLICATION_MAIN(TestClass, Application) \
    GUI_TEST_MAIN(TestClass) {                            \
        Application application(argc, argv);              \
        application.setAttribute(Qt::AA_Use96Dpi, true);  \
        TestClass test;                                   \
        QTEST_SET_MAIN_SOURCE_PATH                        \
        return QTest::qExec(&test, argc, argv);           \
    }
#define GUI_QTEST_MAIN(TestClass) GUI_TEST_APPLICATION_MAIN(TestClass, QApplication)
#define GUI_QTEST_GUILESS_MAIN(TestClass) GUI_TEST_APPLICATION_MAIN(TestClass, QCoreApplication)
