#pragma once

#include <QList>
#include <QSize>
#include <QTest>

#include <functional>
#include <memory>

namespace TestSupport {

// Runs a test without a display or a sound device, in a home folder of its own that is removed afterwards. The
// platform has the given screens side by side from the left, or one of its own size when none is given.
int runTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
            const QList<QSize>& screens = {});

// A new, empty folder inside that home folder.
QString newFolder();

// Both end the test program when the file cannot be opened. writeFile() makes missing folders and answers the path.
QString writeFile(const QString& path, const QByteArray& content);
QByteArray readFile(const QString& path);

// Long enough for anything on a loaded machine under the sanitizers; only a failing test waits this long.
constexpr int Patience = 60000;

template <typename Widget = QWidget>
Widget* child(const QObject* parent, const QString& name)
{
    auto* found = parent->findChild<Widget*>(name);
    if (!found)
        qFatal("No child named %s", qPrintable(name));
    return found;
}

} // namespace TestSupport

#define MX_WAIT_FOR(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, TestSupport::Patience)

#define MX_TEST_MAIN(Test)                                                                                             \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return TestSupport::runTest(argc, argv, [] { return std::make_unique<Test>(); });                              \
    }
