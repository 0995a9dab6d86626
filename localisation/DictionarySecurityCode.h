#pragma once
// The challenge before words are uploaded to the central dictionary: a random number is shown and
// the answer passes when answer + number equals the installation's counter code ("Sistem" /
// "Sözlük Karşı Kodu"). Whoever may upload is told the code; it is a setting so that an installation
// can change it.

#include <QString>

QString dictionaryCounterCode();
// A number from 0 to 99998.
int newSecurityChallenge();
bool securityAnswerPasses(int shown, const QString& answer, const QString& counterCode);
// Shows the prompt for the given number; false (silently) on cancel or a wrong answer.
bool AskSecurityCode(int shown);
