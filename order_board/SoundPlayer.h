#pragma once
// Plays the new-order sound without waiting for it. The widgets build plays it through the media
// framework; tests count the calls.

#include <QString>
#include <functional>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& file) = 0;
    // Called when a file cannot be played (missing, not a sound, no audio device).
    std::function<void(const QString& message)> onError;
};
