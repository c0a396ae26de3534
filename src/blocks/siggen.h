#pragma once

#include "siggensettings.h"

#include "nodes/statenode.h"

#include "xtimer.h"

#include <QMap>
#include <QMutex>
#include <QString>

class ValueSlot;

// A test signal on wall-clock time (main type 1): a square pulse train, a rising ramp or a sine,
// its amplitude, frequency and pulse width picked from fixed ladders. Every run begins at the
// start of a period; the phase is the time since the start modulo the current period.
class Siggen : public StateNode
{
public:
    enum Wave { SQUARE = 0, RAMP = 1, SINE = 2 };

    Siggen(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // The settings are read and changed whole, so a cycle never mixes an old amplitude with a new
    // period; the dialog changes them from the GUI thread while the program runs.
    SiggenSettings settings() const;
    void setAmpIndex(int index);
    void setFreqIndex(unsigned index);
    void setPwSteps(int steps);

    // Measures on another clock (microseconds); for tests. Before the program starts.
    void setClock(XTimer::Clock clock) { m_timer.setClock(clock); }

    // The milliseconds into the current period after 'elapsed' milliseconds.
    static unsigned phaseAt(float elapsed, float period);
    // The output of a wave at a phase; an unknown wave keeps the previous output.
    static float sample(int wave, const SiggenSettings& s, unsigned phase, float previous);

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customStart() override;
    void customReset() override;
    int customStep() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotOutput;
    mutable QMutex m_settingsMutex;
    SiggenSettings m_settings;
    float m_output = 0;
    unsigned m_phase = 0;
    XTimer m_timer;
};
