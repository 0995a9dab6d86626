/*
 * Checks a challenge answer against the counter code from the localisation settings. A pass needs
 * both texts to parse as whole numbers after trimming, and answer plus shown number must equal the
 * code.
 */
#include "localisation/DictionarySecurityCode.h"

#include "localisation/LocalisationConfig.h"
#include "session/SettingRead.h"

#include "platform/DialogService.h"
#include "platform/Translate.h"

#include <QRandomGenerator>

QString dictionaryCounterCode()
{
    return config(LocalisationSetting::DictionaryCounterCode);
}

int newSecurityChallenge()
{
    return int(QRandomGenerator::global()->bounded(99999));
}

bool securityAnswerPasses(int shown, const QString& answer, const QString& counterCode)
{
    bool answerIsNumber = false;
    bool codeIsNumber = false;
    const qint64 typed = answer.trimmed().toLongLong(&answerIsNumber);
    const qint64 code = counterCode.trimmed().toLongLong(&codeIsNumber);
    // Example: with counter code 100000 and shown 12345, only an answer of 87655 passes. A blank
    // or non-numeric answer or code always fails, since toLongLong reports failure.
    return answerIsNumber && codeIsNumber && typed + shown == code;
}

bool AskSecurityCode(int shown)
{
    const std::optional<QString> answer =
        DialogService::current().inputText(Translate(QStringLiteral("Lütfen Karşı Kodu Giriniz")),
                            Translate(QStringLiteral("Guvenlik Kodu:")) + QString::number(shown), QString(), false);
    // A cancelled dialog gives an empty optional and fails without the code being read.
    return answer && securityAnswerPasses(shown, *answer, dictionaryCounterCode());
}
