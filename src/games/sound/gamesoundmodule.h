#pragma once

#include <QtGlobal>

class QObject;
class QString;

// The functions of the sound back end, a module of its own that holds the multimedia library, so
// that the program starts without mapping it and loads it when a game first wants a sound. The
// loader takes each function's type from these declarations; the module defines them.
extern "C" {

// Whether the machine has a default audio output; without one the game stays silent.
Q_DECL_EXPORT bool tesGameSoundHasOutput();

// A sound effect playing the local file, a child of parent (which deletes it).
Q_DECL_EXPORT QObject* tesGameSoundCreate(const QString& file, QObject* parent);

// Plays an effect made by tesGameSoundCreate; anything else is ignored.
Q_DECL_EXPORT void tesGameSoundPlay(QObject* effect);
}
