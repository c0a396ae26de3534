#pragma once

#include "meanbuffer.h"
#include "nodes/statenode.h"

#include <QMap>
#include <QString>

#include <atomic>

class ValueSlot;

// Steers an omnidirectional robot to a set pose (main type 47). Every cycle it compares the set
// pose with the actual pose and commands vx and vy in the robot's own frame and omega: a
// proportional part limited to vmax, integral parts over the last 100 cycles that are cleared
// while the error is large, a limit on how much vx and vy change per cycle, and a limit on omega.
// Angles in degrees; gains in thousandths.
class PathDriver : public StateNode
{
public:
    static constexpr unsigned WINDOW = 100;

    struct Settings
    {
        int kp = 900;
        int kpOmega = 900;
        int ki = 10;
        int kiOmega = 10;
        float omegaMax = 120.0f;
        float vMax = 400.0f;
        int maxAcceleration = 50;
        int iIgnoreDistance = 50;
        int iIgnoreAngle = 3;
    };

    PathDriver(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // The heading error brought into [-180, 180] by whole turns; both ends stay as they come.
    static double wrappedAngle(double a);

    // GUI thread, also while a program runs: each setting is written whole and acts from the next step.
    Settings settings() const;
    void setKp(int v) { m_kp = v; }
    void setKpOmega(int v) { m_kpOmega = v; }
    void setKi(int v) { m_ki = v; }
    void setKiOmega(int v) { m_kiOmega = v; }
    void setOmegaMax(float v) { m_omegaMax = v; }
    void setVMax(float v) { m_vMax = v; }
    void setMaxAcceleration(int v) { m_maxAcceleration = v; }
    void setIIgnoreDistance(int v) { m_iIgnoreDistance = v; }
    void setIIgnoreAngle(int v) { m_iIgnoreAngle = v; }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customStart() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    struct Target
    {
        float x;
        float y;
    };
    Target positionTarget(const Settings& s);
    float omegaCommand(const Settings& s);

    ValueSlot* const m_in[6];
    ValueSlot* const m_slotVx;
    ValueSlot* const m_slotVy;
    ValueSlot* const m_slotOmega;
    float m_setX = 0, m_setY = 0, m_setPhi = 0;
    float m_actualX = 0, m_actualY = 0, m_actualPhi = 0;
    float m_vx = 0, m_vy = 0;
    float m_vxWritten = 0, m_vyWritten = 0;
    float m_omega = 0;
    MeanBuffer<float> m_xErrors{WINDOW, 0.0f};
    MeanBuffer<float> m_yErrors{WINDOW, 0.0f};
    MeanBuffer<float> m_angleErrors{WINDOW, 0.0f};
    std::atomic<int> m_kp{900};
    std::atomic<int> m_kpOmega{900};
    std::atomic<int> m_ki{10};
    std::atomic<int> m_kiOmega{10};
    std::atomic<float> m_omegaMax{120.0f};
    std::atomic<float> m_vMax{400.0f};
    std::atomic<int> m_maxAcceleration{50};
    std::atomic<int> m_iIgnoreDistance{50};
    std::atomic<int> m_iIgnoreAngle{3};
};
