/*
 * Holds a sprite's pictures together with one alpha mask per picture, so collision tests need not
 * convert a pixmap each time.
 */
#include "spriteanimation.h"

#include "core/pictures.h"

namespace {

constexpr int SOLIDALPHA = 128;

} // namespace

bool SpriteAnimation::load(const QString& pattern, int count)
{
    QList<QPixmap> frames;
    for (int j = 0; j < count; ++j) {
        const QString name = pattern.contains(QLatin1String("%1")) ? pattern.arg(j) : pattern;
        const QPixmap p = picture(name);
        // Returns before setFrames(), so a failed load leaves the earlier frames in place.
        if (p.isNull())
            return false;
        frames.append(p);
    }
    setFrames(frames);
    return count > 0;
}

void SpriteAnimation::setFrames(const QList<QPixmap>& frames)
{
    m_frames = frames;
    m_masks.clear();
    // Alpha8 stores one byte per pixel, which lets solid() index a scan line directly by x.
    for (const QPixmap& p : frames)
        m_masks.push_back(p.toImage().convertToFormat(QImage::Format_Alpha8));
}

bool SpriteAnimation::solid(int i, int x, int y) const
{
    // The frame number is not checked and must be valid; points outside the picture count as
    // empty.
    const QImage& mask = m_masks[i];
    if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height())
        return false;
    return mask.constScanLine(y)[x] >= SOLIDALPHA;
}
