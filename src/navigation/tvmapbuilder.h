#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class TVMapBuilderView;

// The position map's model: the robot's pose and the set pose (the "virtual robot"), world units
// and degrees. The position view block owns it for its whole life and writes the robot pose from
// the program thread; the map widget exists only while the block's dialog does.
//
// Each pose value is written and read whole; a reader may get the three values of one pose from
// two different updates. The open map widget hears of changes only through events posted to it
// under the model's lock, which the widget also takes to leave: a program thread never reaches a
// widget that the GUI thread is destroying.
class TVMapBuilder : public QObject
{
    Q_OBJECT

public:
    TVMapBuilder();

    void robotPose(double* x, double* y, double* phi) const;
    void virtualRobotPose(double* x, double* y, double* phi) const;

    // Takes the six keys that are present; text that is no number reads as 0. Emits nothing.
    void load(const QMap<QString, QString>& params);
    QMap<QString, QString> save() const;

    // Any thread. The view, while one is attached, hears of every change.
    void attachView(TVMapBuilderView* view);
    void detachView(TVMapBuilderView* view);
    // Takes and gives back the lock under which events are posted to the view: the view does so
    // before it reads one, which orders the read after the posting thread's writes, for
    // ThreadSanitizer too (the toolkit's event queue is invisible to it).
    void syncWithNotifications() const;

public slots:
    void setRobotPose(double x, double y, double phi);
    void setVirtualRobotPose(double x, double y, double phi);
    // The map reports the set-pose figure's pose: stored without a signal.
    void on_virtualRobotMoved(double x, double y, double phi);

signals:
    void robotMoved();
    void virtualRobotMoved();

private:
    struct Pose
    {
        std::atomic<double> x{0.0};
        std::atomic<double> y{0.0};
        std::atomic<double> phi{0.0};
    };
    static void store(Pose& pose, double x, double y, double phi);
    static void copy(const Pose& pose, double* x, double* y, double* phi);

    Pose m_robot;
    Pose m_virtualRobot;
    mutable QMutex m_viewLock;
    TVMapBuilderView* m_view = nullptr;
};
