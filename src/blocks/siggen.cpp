/*
 * Computes a periodic signal from elapsed time and puts it on the output slot. customStep() copies
 * the settings under the mutex, turns the timer's milliseconds into a phase and samples the wave
 * there; customWrite() then passes the result on. Nothing accumulates from step to step, so late
 * or skipped cycles do not shift the signal.
 */
#include "siggen.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QMutexLocker>
#include <QObject>

#include <cmath>
#include <cstdint>

namespace {

// The stored values are ladder indices and a step count, not volts, hertz or milliseconds.
const QString ampKey = QStringLiteral("ampSliderValue");
const QString freqKey = QStringLiteral("freqSliderValue");
const QString pwKey = QStringLiteral("pwSliderValue");

} // namespace

Siggen::Siggen(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType), m_slotOutput(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor Siggen::descriptor()
{
    // The sub types stand in the order of the Wave enum, because getSubType() is compared with its
    // numbers.
    static const NodeDescriptor type = BlockType(1, QObject::tr("Generator"))
                                           //: Rechteckgenerator
                                           .subType(QObject::tr("Square puls generator"), "siggen_rect.png")
                                           //: Sägezahngenerator
                                           .subType(QObject::tr("Triangle puls generator"), "siggen_tri.png")
                                           //: Sinusgenerator
                                           .subType(QObject::tr("Sine generator"), "siggen_sine.png")
                                           .output(QObject::tr("Output"))
                                           .build();
    return type;
}

SiggenSettings Siggen::settings() const
{
    QMutexLocker locker(&m_settingsMutex);
    return m_settings;
}

void Siggen::setAmpIndex(int index)
{
    QMutexLocker locker(&m_settingsMutex);
    m_settings.setAmpIndex(index);
}

// The number of pulse-width steps stays; the pulse width follows the new step length.
void Siggen::setFreqIndex(unsigned index)
{
    QMutexLocker locker(&m_settingsMutex);
    m_settings.setFreqIndex(index);
    // Must follow the frequency change, whose step length it uses: 2 steps are 400 ms at 0.5 Hz
    // and 200 ms at 1 Hz.
    m_settings.setPwSteps(m_settings.pwSteps);
}

void Siggen::setPwSteps(int steps)
{
    QMutexLocker locker(&m_settingsMutex);
    m_settings.setPwSteps(steps);
}

// A missing key or a text that is no number gives index 0; a frequency index beyond the ladder
// keeps the block's frequency.
void Siggen::setParams(QMap<QString, QString> params)
{
    // Works on a copy, so a running step never sees half-loaded settings. settings() takes the
    // same non-recursive mutex, so it must be called before the lock below.
    SiggenSettings s = settings();
    s.setAmpIndex(params[ampKey].toInt());
    // A negative number turns into a huge index beyond the ladder; saveParams() casts it back, so
    // -1 is saved as -1 again.
    s.setFreqIndex(unsigned(params[freqKey].toInt()));
    s.setPwSteps(params[pwKey].toInt());
    QMutexLocker locker(&m_settingsMutex);
    m_settings = s;
}

QMap<QString, QString> Siggen::saveParams()
{
    const SiggenSettings s = settings();
    return {{ampKey, QString::number(s.ampIndex)},
            {freqKey, QString::number(int(s.freqIndex))},
            {pwKey, QString::number(s.pwSteps)}};
}

void Siggen::customStart()
{
    m_timer.start();
}

void Siggen::customReset()
{
    // sample() returns the previous output for an unknown wave, so a value from the last run would
    // otherwise survive.
    m_output = 0;
    m_phase = 0;
}

unsigned Siggen::phaseAt(float elapsed, float period)
{
    const auto phase = uint32_t(int64_t(elapsed));
    const auto length = uint32_t(period);
    // With a period of 2000, 4500 ms give phase 500. A period below 1 ms truncates to 0, which
    // must not reach the modulo.
    return length == 0 ? phase : phase % length;
}

float Siggen::sample(int wave, const SiggenSettings& s, unsigned phase, float previous)
{
    switch (wave) {
    case SQUARE:
        return phase < s.pulseWidth ? s.amplitude : 0.0f;
    case RAMP: {
        const float slope = s.amplitude / s.period;
        return float(phase) * slope;
    }
    case SINE:
        // The amplitude is peak to peak: at 20, phase 500 of 2000 gives about 10, and the wave
        // runs between -10 and 10.
        return float(std::sin(double(phase) * 6.28318 / double(s.period)) * (double(s.amplitude) * 0.5));
    default:
        return previous;
    }
}

int Siggen::customStep()
{
    const SiggenSettings s = settings();
    m_phase = phaseAt(m_timer.msecsElapsed(), s.period);
    m_output = sample(getDescriptor().getSubType(), s, m_phase, m_output);
    return 0;
}

void Siggen::customWrite()
{
    m_slotOutput->setValue(m_output);
}
