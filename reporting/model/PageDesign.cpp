/*
 * Saves and loads the page settings as a single PageSetup section. Two tables of key names and
 * member pointers drive both directions, so save and load cover the same keys. save writes
 * Landscape first, then the numbers and then the texts, each in table order. load applies only the
 * first section named PageSetup, matched in any case, and ignores the rest.
 */
#include "reporting/model/PageDesign.h"

#include "platform/IniFile.h"

namespace reporting {

namespace {

const QString kSection = QStringLiteral("PageSetup");

// Member pointers let one loop read or write any text or number field.
struct TextKey {
    const char* key;
    QString PageDesign::*member;
};
struct NumberKey {
    const char* key;
    int PageDesign::*member;
};

constexpr NumberKey kNumbers[] = {
    {"MarginLeft", &PageDesign::marginLeft},     {"MarginRight", &PageDesign::marginRight},
    {"MarginTop", &PageDesign::marginTop},       {"MarginBottom", &PageDesign::marginBottom},
    {"HeaderSize", &PageDesign::headerSize},     {"FooterSize", &PageDesign::footerSize},
};
const TextKey kTexts[] = {
    {"HeaderLeft", &PageDesign::headerLeft},     {"HeaderCentre", &PageDesign::headerCentre},
    {"HeaderRight", &PageDesign::headerRight},   {"FooterLeft", &PageDesign::footerLeft},
    {"FooterCentre", &PageDesign::footerCentre}, {"FooterRight", &PageDesign::footerRight},
    {"PaperName", &PageDesign::paperName},
};

}  // namespace

QByteArray PageDesign::save() const
{
    IniTextSection section{kSection, {{QStringLiteral("Landscape"), landscape ? QStringLiteral("1") : QStringLiteral("0")}}};
    for (const NumberKey& n : kNumbers)
        section.values.append({QLatin1String(n.key), QString::number(this->*n.member)});
    for (const TextKey& t : kTexts)
        section.values.append({QLatin1String(t.key), this->*t.member});
    return writeIniText({section}, true);
}

bool PageDesign::load(const QByteArray& text)
{
    for (const IniTextSection& section : readIniText(text)) {
        if (section.name.compare(kSection, Qt::CaseInsensitive) != 0)
            continue;
        // Only "1" after trimming is landscape; any other value present makes the page portrait.
        if (const auto value = section.value(QStringLiteral("Landscape")))
            landscape = value->trimmed() == QLatin1String("1");
        for (const NumberKey& n : kNumbers) {
            bool ok = false;
            // A missing or non-numeric value fails toInt and leaves the member as it was.
            const int value = section.value(QLatin1String(n.key)).value_or(QString()).toInt(&ok);
            if (ok)
                this->*n.member = value;
        }
        // A text key that is present overwrites the member even when its value is empty.
        for (const TextKey& t : kTexts)
            if (const auto value = section.value(QLatin1String(t.key)))
                this->*t.member = *value;
        // Returns after the first matching section, so later PageSetup sections are never read.
        return true;
    }
    // No PageSetup section: every member keeps its value.
    return false;
}

}  // namespace reporting
