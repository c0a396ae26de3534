/*
 * Counts the registrations for each colour format and holds the camera settings. The counts are
 * shared between threads, so each access after construction takes the mutex; the settings are not
 * covered by it and stay with one thread.
 */
#include "cameracenter.h"

#include "comcenter.h"
#include "core/tesview.h"

#include <QMutexLocker>

CameraCenter::CameraCenter()
{
    // These keys are the formats known here: registering another one is ignored, as no entry is
    // ever added later.
    for (auto f : {ColorFormat_t::RGB, ColorFormat_t::YCbCr, ColorFormat_t::HSV, ColorFormat_t::HLS})
        m_counts.insert(f, 0);
}

void CameraCenter::registerColorFormat(ColorFormat_t::colorFormat_t format)
{
    QMutexLocker locker(&m_mutex);
    if (m_counts.contains(format))
        ++m_counts[format];
}

void CameraCenter::unregisterColorFormat(ColorFormat_t::colorFormat_t format)
{
    QMutexLocker locker(&m_mutex);
    auto it = m_counts.find(format);
    // Stopping at 0 keeps a surplus call from cancelling a later registration.
    if (it != m_counts.end() && *it > 0)
        --*it;
}

QList<ColorFormat_t::colorFormat_t> CameraCenter::getColorFormats() const
{
    QMutexLocker locker(&m_mutex);
    QList<ColorFormat_t::colorFormat_t> formats;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
        if (*it > 0)
            formats.append(it.key());
    }
    return formats;
}

int CameraCenter::registrations(ColorFormat_t::colorFormat_t format) const
{
    QMutexLocker locker(&m_mutex);
    return m_counts.value(format, 0);
}

int CameraCenter::numRegisterdColorFormats() const
{
    QMutexLocker locker(&m_mutex);
    int sum = 0;
    // Two blocks wanting RGB and one wanting HSV give 3 here, though getColorFormats() lists two
    // formats.
    for (int count : m_counts)
        sum += count;
    return sum;
}

void CameraCenter::parameterChanged_Slot(const CameraParameters& p)
{
    // Stored before the sending and the signal, so that parameters() already gives the new
    // settings to whoever is called from there.
    m_parameters = p;
    if (TesView::comCenter)
        TesView::comCenter->sendCameraControl();
    emit parameterChanged(m_parameters);
}
