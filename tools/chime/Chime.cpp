// Two notes, high then low, each with a quick rise and a soft decay so the speaker does not click.

#include "tools/chime/Chime.h"

#include <QDataStream>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Note {
    double frequency;
    double seconds;
};

// A bright "ding" then a lower "dong": about 0.6 s, audible over kitchen noise without being harsh.
constexpr Note kNotes[] = {{1318.5, 0.25}, {987.8, 0.35}};
constexpr double kAmplitude = 0.6 * 32767;
constexpr double kAttackSeconds = 0.01;

void appendNote(QVector<qint16>& samples, const Note& note)
{
    const int count = int(note.seconds * kChimeSampleRate);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kChimeSampleRate;
        const double envelope = std::min(1.0, t / kAttackSeconds) * std::exp(-4.0 * t / note.seconds);
        samples.append(qint16(std::lround(kAmplitude * envelope * std::sin(2 * std::numbers::pi * note.frequency * t))));
    }
}

}  // namespace

QByteArray chimeWav()
{
    QVector<qint16> samples;
    for (const Note& note : kNotes)
        appendNote(samples, note);

    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1)                     // PCM, mono
        << quint32(kChimeSampleRate) << quint32(kChimeSampleRate * 2)  // byte rate
        << quint16(2) << quint16(16);                                  // block align, bits
    out.writeRawData("data", 4);
    out << dataBytes;
    for (qint16 s : samples)
        out << s;
    return wav;
}

bool writeChime(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(chimeWav());
    return file.commit();
}
