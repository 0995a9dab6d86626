#pragma once
// The new-order sound through Qt Multimedia, played without waiting.

#include "order_board/SoundPlayer.h"

#include <QObject>

class QSoundEffect;

class MediaSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit MediaSoundPlayer(QObject* parent = nullptr);
    void play(const QString& file) override;

private:
    QSoundEffect* m_effect = nullptr;
    QString m_file;
};
