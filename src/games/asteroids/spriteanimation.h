#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <vector>

// The frames of one animated sprite and, for each frame, which of its pixels count in a
// collision. GUI thread only (pixmaps).
class SpriteAnimation
{
public:
    // Loads count frames named by the pattern ("%1" becomes the frame number; a pattern without it
    // names the one picture) from the program's image collection. False when any frame is missing.
    bool load(const QString& pattern, int count);
    // Builds an animation from pictures at hand; frames without alpha are solid.
    void setFrames(const QList<QPixmap>& frames);

    int frameCount() const { return static_cast<int>(m_frames.size()); }
    const QPixmap& frame(int i) const { return m_frames[i]; }
    // Whether pixel (x, y) of frame i is solid enough to hit: at least half opaque.
    bool solid(int i, int x, int y) const;

private:
    QList<QPixmap> m_frames;
    std::vector<QImage> m_masks;
};
