#pragma once
// "Langauge Dictionary": the dictionary's LANGDICT rows on the setup connection, with the tools
// that collect a window's texts, exchange the list as XML and trade translations with the central
// dictionary. Opened by Ctrl+Alt+L on a window, which becomes the source form.

#include "forms/ui/stdform/TFStdDev.h"
#include "localisation/DictionarySecurityCode.h"

#include <functional>

class TFLangDict : public TFStdDev {
    Q_OBJECT
public:
    explicit TFLangDict(QWidget* parent = nullptr);

    void setSourceForm(QWidget* form) { m_sourceForm = form; }
    // The file chooser of the XML exchange (save: true for "XML Olarak Sakla"); empty on cancel.
    std::function<QString(bool save)> chooseFile;
    // The number shown in the upload's security prompt.
    std::function<int()> newChallenge = &newSecurityChallenge;
    // The data modules whose texts "Data Modüldeki Kelimeleri Ekle" collects.
    std::function<QObjectList()> dataModules = &programDataModules;
    // The session data module and the application's own ("TF…DM" objects the application owns).
    static QObjectList programDataModules();

    void collectSourceFormWords();  // "Formdaki Kelimeleri Ekle"
    void collectMainFormWords();    // "Ana Formdaki Kelimeleri Ekle"
    void collectDataModuleWords();  // "Data Modüldeki Kelimeleri Ekle"
    void translateFromCentral();    // "Sunucudan Çevir"
    void saveXml();                 // "XML Olarak Sakla"
    void updateFromXml();           // "XML den Güncelle"
    void fixDictionary();           // "Fix Dictonary "
    void uploadSelected();          // "Seçilli kelimeleri sunucuda güncelle"

protected:
    void prepareDataSets() override;
    void setupFields() override;

private:
    QString askFile(bool save) const;
    void forEachSelectedRow(const QString& waitSuffix, const std::function<void()>& step);

    QPointer<QWidget> m_sourceForm;
};
