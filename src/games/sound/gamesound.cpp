#include "gamesound.h"

#include "core/tesview.h"

#include <QDir>

GameSound::GameSound(const QString& dir)
{
    if (dir.isEmpty())
        return;
    // QLibrary adds the platform's prefix and suffix. The module is never unloaded: effects made
    // by it run its code until their windows close.
    m_library.setFileName(QDir(dir).absoluteFilePath(QStringLiteral("tesgamesound")));
    if (!m_library.load())
        return;
    auto hasOutput = reinterpret_cast<decltype(m_hasOutput)>(m_library.resolve("tesGameSoundHasOutput"));
    auto create = reinterpret_cast<decltype(m_create)>(m_library.resolve("tesGameSoundCreate"));
    auto play = reinterpret_cast<decltype(m_play)>(m_library.resolve("tesGameSoundPlay"));
    if (!hasOutput || !create || !play)
        return;
    m_hasOutput = hasOutput;
    m_create = create;
    m_play = play;
}

const GameSound& GameSound::besideExecutable()
{
    static const GameSound sound(TesView::APPDIR);
    return sound;
}

bool GameSound::hasOutput() const
{
    return isLoaded() && m_hasOutput();
}

QObject* GameSound::makeEffect(const QString& file, QObject* parent) const
{
    return isLoaded() ? m_create(file, parent) : nullptr;
}

void GameSound::play(QObject* effect) const
{
    if (isLoaded() && effect)
        m_play(effect);
}
