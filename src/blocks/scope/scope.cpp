#include "scope.h"

#include "blocks/blocktype.h"
#include "core/crossthreadpost.h"
#include "core/customevents.h"
#include "nodes/slots/valueslot.h"
#include "sheet/state.h"

#include <QObject>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

namespace {

QString key(const char* name, unsigned ch)
{
    return QString::fromLatin1(name) + QString::number(ch);
}

const QString timeScaleKey = QStringLiteral("timeScaleDialValue");
const QString timeShownKey = QStringLiteral("timeShown");

int64_t monotonicMicroseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

bool flag(const QString& text)
{
    return text.toUInt() != 0;
}

} // namespace

Scope::Scope(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType)
{
    for (unsigned ch = 0; ch < numChannels; ++ch)
        m_inputs[ch] = valueSlot(this, SlotPosition_t::LEFT, ch);
}

NodeDescriptor Scope::descriptor()
{
    static const NodeDescriptor type = BlockType(2, QObject::tr("Scope"))
                                           //: Oszilloskop
                                           .subType(QObject::tr("Scope"), QStringLiteral("scope.png"))
                                           .input(BlockType::inputChannel(1))
                                           .input(BlockType::inputChannel(2))
                                           .input(BlockType::inputChannel(3))
                                           .build();
    return type;
}

QColor Scope::channelColor(unsigned channel)
{
    static const QColor colors[numChannels] = {QColor(Qt::red), QColor(Qt::darkGreen), QColor(Qt::darkBlue)};
    Q_ASSERT_X(channel < numChannels, "Scope", "channel < Scope::numChannels");
    return colors[channel % numChannels];
}

// 500 s per division at index 0 down to 20 ms at 13, in steps of 1, 2, 5.
int Scope::msPerDivAt(int index)
{
    static constexpr int multipliers[3] = {1, 2, 5};
    const int n = 17 - std::clamp(index, 0, MAXSCALEINDEX);
    return int(multipliers[n % 3] * std::pow(10.0, n / 3));
}

// 0.1 units per division at index 0 up to 2000 at 13, in steps of 1, 2, 5.
float Scope::yScaleAt(int index)
{
    static constexpr float multipliers[3] = {0.1f, 0.2f, 0.5f};
    const int i = std::clamp(index, 0, MAXSCALEINDEX);
    return float(double(multipliers[i % 3]) * std::pow(10.0, i / 3));
}

ScopeChannel& Scope::channel(unsigned ch)
{
    Q_ASSERT_X(ch < numChannels, "Scope", "channel < Scope::numChannels");
    return m_channels[ch % numChannels];
}

const ScopeChannel& Scope::channel(unsigned ch) const
{
    Q_ASSERT_X(ch < numChannels, "Scope", "channel < Scope::numChannels");
    return m_channels[ch % numChannels];
}

// A scale of 0 would make the plot divide by zero; only a damaged file asks for one, so every
// index is held to the ladder.
void Scope::setScaleYIndex(unsigned ch, int index)
{
    ScopeChannel& c = channel(ch);
    c.scaleIndex = std::clamp(index, 0, MAXSCALEINDEX);
    c.yScale = yScaleAt(c.scaleIndex);
}

void Scope::increaseScaleY(unsigned ch)
{
    setScaleYIndex(ch, channel(ch).scaleIndex + 1);
}

void Scope::decreaseScaleY(unsigned ch)
{
    setScaleYIndex(ch, channel(ch).scaleIndex - 1);
}

void Scope::setPositionSteps(unsigned ch, int steps)
{
    ScopeChannel& c = channel(ch);
    c.positionSteps = steps;
    c.yOffset = float(steps * 0.1);
}

void Scope::setTriggerSteps(unsigned ch, int steps)
{
    ScopeChannel& c = channel(ch);
    c.triggerSteps = steps;
    c.triggerLevel = float(steps * 0.1);
}

void Scope::setTimeScaleIndex(int index)
{
    m_timeScaleIndex = std::clamp(index, 0, MAXSCALEINDEX);
    m_msPerDiv = msPerDivAt(m_timeScaleIndex);
}

void Scope::increaseTimeScale()
{
    if (m_timeScaleIndex >= MAXSCALEINDEX)
        return;
    setTimeScaleIndex(m_timeScaleIndex + 1);
    emit timescaleChanged();
}

void Scope::decreaseTimeScale()
{
    if (m_timeScaleIndex <= 0)
        return;
    setTimeScaleIndex(m_timeScaleIndex - 1);
    emit timescaleChanged();
}

QString Scope::yScaleString(unsigned ch) const
{
    return QString::number(double(channel(ch).yScale.load()), 'g', 6);
}

QString Scope::timeScaleString() const
{
    const int ms = msPerDiv();
    return ms > 999 ? QString::number(ms / 1000) + QStringLiteral("s") : QString::number(ms) + QStringLiteral("ms");
}

int64_t Scope::now() const
{
    return m_clock ? m_clock() : monotonicMicroseconds();
}

void Scope::customReset()
{
    m_lastSample = -1;
    for (ScopeChannel& c : m_channels)
        c.samples.reset(PlotPoint());
}

// A comparison with a value that is no number is false, so such a value never triggers.
void Scope::watchTrigger(ScopeChannel& c, float previous, float value)
{
    const int mode = c.trigger;
    if (mode == OFF) {
        c.triggerPoint = -1;
        return;
    }
    const float level = (c.triggerLevel - c.yOffset) * c.yScale;
    const bool crossed = (mode == RISING && previous <= level && level < value)
        || (mode == FALLING && previous >= level && level > value);
    if (crossed) {
        c.samples.reset(PlotPoint());
        c.triggerPoint = 0;
    }
}

// The trigger is tested in every cycle against the newest stored sample, also when no sample is
// due, and re-arms by itself: every crossing restarts the recording at slot 0.
void Scope::customRead()
{
    const int64_t start = now();
    // A clock read that lies before the last sample (only a clock other than the monotonic one can
    // give it) restarts the spacing rather than storing a negative interval.
    if (m_lastSample < 0 || start < m_lastSample)
        m_lastSample = start;
    const int64_t elapsedMs = (start - m_lastSample) / 1000;
    const bool due = elapsedMs >= msPerDiv() / 10;
    if (due)
        m_lastSample = start;
    const int msecs = int(std::min<int64_t>(elapsedMs, INT_MAX));
    for (unsigned ch = 0; ch < numChannels; ++ch) {
        ScopeChannel& c = m_channels[ch];
        const float value = m_inputs[ch]->getFloat();
        watchTrigger(c, c.samples.current().value, value);
        if (due)
            c.samples.push(PlotPoint(value, msecs));
    }
}

// Every fourth cycle is enough for the eye; a paused program redraws on every single step.
int Scope::customStep()
{
    const State* sheet = program();
    if (sheet && (sheet->time() % 4 == 0 || sheet->isPaused()))
        withDialog([](QWidget* dialog) { TesView::postAcrossThreads(dialog, new NodeDialogUpdateEvent); });
    return 0;
}

// Missing keys read as 0 or false; scale indexes are held to the ladders.
void Scope::setParams(QMap<QString, QString> params)
{
    for (unsigned ch = 0; ch < numChannels; ++ch) {
        ScopeChannel& c = m_channels[ch];
        c.enable = flag(params[key("channelEnable", ch)]);
        c.paramsShown = flag(params[key("paramsShown", ch)]);
        c.triggerPoint = params[key("triggerPoint", ch)].toInt();
        c.trigger = params[key("trigger", ch)].toInt();
        setScaleYIndex(ch, params[key("scaleYdialValue", ch)].toInt());
        setPositionSteps(ch, params[key("positionYsliderValue", ch)].toInt());
        setTriggerSteps(ch, params[key("triggerSliderValue", ch)].toInt());
    }
    setTimeScaleIndex(params[timeScaleKey].toInt());
    m_timeShown = flag(params[timeShownKey]);
}

QMap<QString, QString> Scope::saveParams()
{
    QMap<QString, QString> params;
    for (unsigned ch = 0; ch < numChannels; ++ch) {
        const ScopeChannel& c = m_channels[ch];
        params[key("channelEnable", ch)] = c.enable ? "1" : "0";
        params[key("triggerPoint", ch)] = QString::number(c.triggerPoint);
        params[key("scaleYdialValue", ch)] = QString::number(c.scaleIndex);
        params[key("positionYsliderValue", ch)] = QString::number(c.positionSteps);
        params[key("trigger", ch)] = QString::number(c.trigger);
        params[key("triggerSliderValue", ch)] = QString::number(c.triggerSteps);
        params[key("paramsShown", ch)] = c.paramsShown ? "1" : "0";
    }
    params[timeScaleKey] = QString::number(timeScaleIndex());
    params[timeShownKey] = m_timeShown ? "1" : "0";
    return params;
}
