#pragma once
// The board's new-order sound, made by our own code at build time: a short two-tone chime as a
// 16-bit PCM mono WAV file, so no sound file has to be fetched or kept in the repository.

#include <QByteArray>
#include <QString>

constexpr int kChimeSampleRate = 22050;

// The whole WAV file: header and samples.
QByteArray chimeWav();
// Writes chimeWav() to path; false when the file cannot be written.
bool writeChime(const QString& path);
