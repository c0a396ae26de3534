#pragma once

#include "gamesoundmodule.h"

#include <QLibrary>
#include <QString>

// The games' way to their sounds: loads the sound back end from a directory and hands out its
// effects. A back end that is missing or does not load leaves every sound silent; nothing is
// reported, as with a missing sound file.
class GameSound
{
public:
    // The back end in dir; an empty dir loads nothing (never a library found on the search path).
    explicit GameSound(const QString& dir);
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // The back end beside the executable (TesView::APPDIR), loaded at its first use and kept for
    // the rest of the run: its effects live in windows that may outlast any one caller.
    static const GameSound& besideExecutable();

    bool isLoaded() const { return m_play != nullptr; }
    // False when the back end is missing or the machine has no audio output.
    bool hasOutput() const;
    // An effect for the local file, owned by parent; nullptr when the back end is missing.
    QObject* makeEffect(const QString& file, QObject* parent) const;
    // Plays an effect from makeEffect; nullptr plays nothing.
    void play(QObject* effect) const;

private:
    QLibrary m_library;
    decltype(&tesGameSoundHasOutput) m_hasOutput = nullptr;
    decltype(&tesGameSoundCreate) m_create = nullptr;
    decltype(&tesGameSoundPlay) m_play = nullptr;
};
