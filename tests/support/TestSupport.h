#pragma once
// Small helpers shared by the tests: a Qt application object, a temporary folder and a repeatable
// environment rooted in it.

#include "platform/Environment.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Makes sure a QCoreApplication exists (timers, event loop) for the whole test process.
void ensureCoreApplication();

// The whole of a UTF-8 text file; empty when it cannot be read.
QString readTextFile(const QString& path);

// What the suite says when the user's rights do not allow an action.
inline const QString kNoRightMessage = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");

// A temporary program folder with a fixed clock, Turkish regional formats and computer KITCHEN1.
class TestEnvironment {
public:
    TestEnvironment();
    QString path(const QString& relative = {}) const;
    Environment env;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScopedEnvironment> m_scope;
};
