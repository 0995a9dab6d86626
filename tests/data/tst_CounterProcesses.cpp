// Two processes drawing keys from one SQLite file at the same time never get the same number.
// The test starts two copies of itself in a child mode that draws and prints the numbers.

#include "data/Counter.h"
#include "data/TNovartaDB.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <cstdio>

namespace {

constexpr int kDraws = 1000;
const char* kChildVariable = "NOVARTA_COUNTER_CHILD_DATABASE";

// Child mode: draw the numbers and print one per line.
bool runAsChild()
{
    const QString file = qEnvironmentVariable(kChildVariable);
    if (file.isEmpty())
        return false;
    TNovartaDB db;
    db.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + file);
    for (int i = 0; i < kDraws; ++i)
        std::printf("%d\n", drawCounter(db, QStringLiteral("FISARSIV"), QStringLiteral("FISCOUNTER")));
    return true;
}

}  // namespace

TEST(CounterProcesses, TwoProcessesGetDistinctNumbers)
{
    if (runAsChild()) {
        std::fflush(stdout);
        std::_Exit(0);
    }
    TestEnvironment env;
    const QString file = env.path("shared.sqlite");
    {
        TNovartaDB db;
        db.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + file);
        db.execute("CREATE TABLE SAYACLAR (TABLENAME NVARCHAR(50) PRIMARY KEY, SIRANO INTEGER)");
        db.execute("CREATE TABLE FISARSIV (FISCOUNTER INTEGER PRIMARY KEY)");
    }
    QProcess children[2];
    for (QProcess& child : children) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildVariable, file);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CounterProcesses.*"});
    }
    QSet<int> numbers;
    for (QProcess& child : children) {
        ASSERT_TRUE(child.waitForFinished(300000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        int count = 0;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty() && !line.startsWith('[') && !line.startsWith("Running") && !line.startsWith("Note")) {
                numbers.insert(line.toInt());
                ++count;
            }
        EXPECT_EQ(count, kDraws);
    }
    EXPECT_EQ(numbers.size(), 2 * kDraws);
    EXPECT_TRUE(numbers.contains(1));
    EXPECT_TRUE(numbers.contains(2 * kDraws));
}
