/*
 * Plays order sounds through a single QSoundEffect that is reused while the same file is requested
 * and rebuilt when the file changes. A missing file is reported at once through onError; a file
 * that cannot be loaded is reported later, from the effect's status change.
 */
#include "order_board/ui/MediaSoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

MediaSoundPlayer::MediaSoundPlayer(QObject* parent) : QObject(parent) {}

void MediaSoundPlayer::play(const QString& file)
{
    if (!QFileInfo::exists(file)) {
        if (onError)
            onError(QStringLiteral("Sipariş sesi bulunamadı: %1").arg(file));
        return;
    }
    if (!m_effect || m_file != file) {
        delete m_effect;
        m_effect = new QSoundEffect(this);
        m_file = file;
        m_effect->setSource(QUrl::fromLocalFile(file));
        connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
            if (m_effect->status() == QSoundEffect::Error && onError)
                onError(
                    QStringLiteral("Sipariş sesi çalınamadı (%1): dosya bir WAV sesi değil ya da ses aygıtı yok.").arg(m_file));
        });
    }
    // Stopping first restarts the sound from its beginning when an order arrives while it is still
    // playing.
    m_effect->stop();
    m_effect->play();
}
