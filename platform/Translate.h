#pragma once
// Every caption and message passes through the dictionary before it reaches the user. Until a
// dictionary is installed, and in a Turkish session, texts pass unchanged.

#include <QString>
#include <functional>

QString Translate(const QString& text, bool isMessage = true);
void installTranslator(std::function<QString(const QString&, bool)> translator);
