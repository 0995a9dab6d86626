#pragma once
// A titled group of radio buttons built from a list of item texts: the one widget kind whose items
// the dictionary translates as one list and Qt does not have.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    QStringList items() const;
    void setItemText(int index, const QString& text);
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void itemClicked(int index);  // by the user, not by setItemIndex

private:
    QButtonGroup* m_group;
};
