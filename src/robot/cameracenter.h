#pragma once

#include "cameraparameters.h"
#include "types/kivtypes.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>

// Where the running camera blocks say which colour formats they want, and where the camera
// settings live. The connection centre asks for camera frames while any format is wanted and
// converts every frame once per wanted format. A change of the settings goes to the robot at once.
class CameraCenter : public QObject
{
    Q_OBJECT

public:
    CameraCenter();

    // Any thread: camera blocks start and stop in the GUI or the program thread.
    void registerColorFormat(ColorFormat_t::colorFormat_t format);
    void unregisterColorFormat(ColorFormat_t::colorFormat_t format);
    // The wanted formats in code order. Image thread, for every frame.
    QList<ColorFormat_t::colorFormat_t> getColorFormats() const;
    // The number of camera blocks that registered that format. Image thread, for every image.
    int registrations(ColorFormat_t::colorFormat_t format) const;
    // The number of registrations of all formats. Program thread, in every cycle.
    int numRegisterdColorFormats() const;

    // GUI thread only.
    const CameraParameters& parameters() const { return m_parameters; }

public slots:
    // Stores the settings, sends them to the robot and tells the camera dialogs, even when
    // nothing changed.
    void parameterChanged_Slot(const CameraParameters& p);

signals:
    void parameterChanged(const CameraParameters& p);

private:
    mutable QMutex m_mutex;
    QMap<ColorFormat_t::colorFormat_t, int> m_counts;
    CameraParameters m_parameters;
};
