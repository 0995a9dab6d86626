/*
 * Runs a small Python script under /usr/bin/python3 that opens the workbook's active sheet with
 * cached values, evaluates the given expression over `sheet`, and prints the result inside a
 * one-element JSON list, which the C++ side then unwraps.
 */
#include "support/OpenpyxlReader.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

const char* kScript = R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1], data_only=True).active
print(json.dumps([eval(sys.argv[2])], default=str, ensure_ascii=False))
)";

}  // namespace

bool PythonForWorkbooksPresent()
{
    return QFileInfo::exists(kPython);
}

QJsonValue ReadWithOpenpyxl(const QString& path, const QString& expression, QString* failure)
{
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"), QString::fromLatin1(kScript), path, expression});
    // A run longer than two minutes, a crash or a non-zero exit counts as failure; `failure` is
    // written without a null check, so callers must pass one.
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        *failure = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return QJsonValue(QJsonValue::Undefined);
    }
    // Wrapped in a list: a bare value is no JSON document for Qt.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array().at(0);
}
