#pragma once

#include "scopechannel.h"

#include "nodes/statenode.h"

#include <QColor>
#include <QMap>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>

class ValueSlot;

// A three-channel oscilloscope (main type 2): stores a sample per channel whenever a tenth of a
// time-base division has passed, keeps the newest 200 of each, watches each channel for an edge
// trigger and asks its open dialog to redraw. Time runs on the monotonic clock, so a change of
// the wall clock never stores a negative interval.
class Scope : public StateNode
{
    Q_OBJECT

public:
    static constexpr unsigned numChannels = 3;
    static constexpr int MAXSCALEINDEX = 13;
    enum Trigger { OFF = 0, RISING = 1, FALLING = 2 };
    using Clock = int64_t (*)(); // microseconds, never running backwards

    Scope(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();
    static QColor channelColor(unsigned channel);
    static int msPerDivAt(int index);
    static float yScaleAt(int index);

    ScopeChannel& channel(unsigned ch);
    const ScopeChannel& channel(unsigned ch) const;

    // Indexes are held to the ladders' 0 .. 13.
    void setScaleYIndex(unsigned ch, int index);
    void increaseScaleY(unsigned ch);
    void decreaseScaleY(unsigned ch);
    void setPositionSteps(unsigned ch, int steps);
    void setTriggerSteps(unsigned ch, int steps);
    int timeScaleIndex() const { return m_timeScaleIndex.load(); }
    int msPerDiv() const { return m_msPerDiv.load(); }
    void increaseTimeScale();
    void decreaseTimeScale();
    bool timeShown() const { return m_timeShown.load(); }
    void setTimeShown(bool on) { m_timeShown = on; }

    QString yScaleString(unsigned ch) const;
    QString timeScaleString() const;

    // Measures on another clock; for tests. Before the program starts.
    void setClock(Clock clock) { m_clock = clock; }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

signals:
    void timescaleChanged();

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;

private:
    void setTimeScaleIndex(int index);
    void watchTrigger(ScopeChannel& c, float previous, float value);
    int64_t now() const;

    std::array<ScopeChannel, numChannels> m_channels;
    std::array<ValueSlot*, numChannels> m_inputs{};
    std::atomic<int> m_timeScaleIndex{11};
    std::atomic<int> m_msPerDiv{100};
    std::atomic<bool> m_timeShown{false};
    int64_t m_lastSample = -1; // microseconds; program thread only, -1 until the first read
    Clock m_clock = nullptr;
};
