// The generated new-order chime: a WAV file the board's player accepts (16-bit PCM mono), short,
// and really two tones, high then low.

#include "tools/chime/Chime.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Fields in the order parse reads the file: the four chunk tags, the header numbers, then every
// sample.
struct Wav {
    QByteArray riff, wave, fmt, data;
    quint32 riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
    quint16 format = 0, channels = 0, blockAlign = 0, bits = 0;
    QVector<qint16> samples;
};

// Reads a header of fixed layout: the fmt chunk directly followed by the data chunk. Sizes are not
// used to skip, so any other layout would misread. Everything after the data size is taken as
// samples until the end.
Wav parse(const QByteArray& bytes)
{
    Wav w;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    // Reads a four-byte tag raw, without the length prefix QDataStream adds to a QByteArray.
    auto tag = [&] {
        QByteArray t(4, '\0');
        in.readRawData(t.data(), 4);
        return t;
    };
    w.riff = tag();
    in >> w.riffSize;
    w.wave = tag();
    w.fmt = tag();
    in >> w.fmtSize >> w.format >> w.channels >> w.sampleRate >> w.byteRate >> w.blockAlign >> w.bits;
    w.data = tag();
    in >> w.dataSize;
    while (!in.atEnd()) {
        qint16 s;
        in >> s;
        w.samples << s;
    }
    return w;
}

// Sign changes per second over a stretch of samples: twice the frequency of a pure tone.
double crossingsPerSecond(const QVector<qint16>& s, qsizetype from, qsizetype to)
{
    int crossings = 0;
    // A zero sample counts as non-negative. A pure tone of f Hz crosses 2f times a second, so 1000
    // Hz gives about 2000.
    for (qsizetype i = from + 1; i < to; ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    // Dividing by the stretch's length in seconds gives a rate; the caller must pass to greater
    // than from.
    return crossings * double(kChimeSampleRate) / double(to - from);
}

TEST(ChimeTest, IsShortSixteenBitMonoPcm)
{
    const QByteArray bytes = chimeWav();
    const Wav w = parse(bytes);
    EXPECT_EQ(w.riff, "RIFF");
    EXPECT_EQ(w.wave, "WAVE");
    EXPECT_EQ(w.fmt, "fmt ");
    EXPECT_EQ(w.data, "data");
    // The RIFF size excludes the tag and the size field themselves, which take 8 bytes.
    EXPECT_EQ(w.riffSize, quint32(bytes.size() - 8));
    EXPECT_EQ(w.fmtSize, 16u);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.byteRate, w.sampleRate * 2);
    EXPECT_EQ(w.dataSize, quint32(w.samples.size() * 2));
    const double seconds = double(w.samples.size()) / w.sampleRate;
    EXPECT_GT(seconds, 0.5);
    EXPECT_LT(seconds, 0.7);
}

TEST(ChimeTest, PlaysAHighToneThenALowerOneWithoutClipping)
{
    const QVector<qint16> s = parse(chimeWav()).samples;
    const qsizetype n = s.size();
    // The stretches from 5 % to 35 % and from 60 % to 95 % avoid the start, the change of tone and
    // the end.
    const double first = crossingsPerSecond(s, n / 20, n * 7 / 20);
    const double second = crossingsPerSecond(s, n * 12 / 20, n * 19 / 20);
    // Over 400 crossings a second is a tone above 200 Hz.
    EXPECT_GT(second, 400);  // audible tones, not silence
    EXPECT_GT(first, second * 1.15);
    EXPECT_LT(std::abs(s.first()), 2000);  // starts softly: no click
    for (qint16 v : s)
        ASSERT_GT(v, -32768);
}

TEST(ChimeTest, WritesTheFileAndReportsAnUnwritablePath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("siparis.wav");
    ASSERT_TRUE(writeChime(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), chimeWav());
    // A path whose folders do not exist is not created; writeChime returns false instead.
    EXPECT_FALSE(writeChime(dir.filePath("missing/folder/siparis.wav")));
}

}  // namespace
