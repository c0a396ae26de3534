/*
 * Implements the sound functions that GameSound looks up by name at run time, keeping Qt's
 * multimedia classes out of the game code.
 */
#include "gamesoundmodule.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

bool tesGameSoundHasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

QObject* tesGameSoundCreate(const QString& file, QObject* parent)
{
    auto* effect = new QSoundEffect(parent);
    effect->setSource(QUrl::fromLocalFile(file));
    return effect;
}

void tesGameSoundPlay(QObject* effect)
{
    // A null pointer or an object of another class fails the cast and plays nothing.
    if (auto* sound = qobject_cast<QSoundEffect*>(effect))
        sound->play();
}
