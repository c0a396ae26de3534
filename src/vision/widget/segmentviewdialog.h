#ifndef SEGMENTVIEWDIALOG_H
#define SEGMENTVIEWDIALOG_H

#include "segment.h"

#include <QDialog>

#include <array>

class KIVSegmentView;
class QPushButton;

// Refines one colour class: per channel the set of accepted values as a strip, whether the
// channel takes part, one step wider or narrower, and back to the set it had when the editor
// opened. Every change is announced; the owner takes the edited class through segment().
class SegmentViewDialog : public QDialog
{
    Q_OBJECT

public:
    SegmentViewDialog(QWidget* parent, const kiv::Segment& segment);

    kiv::Segment segment() const { return m_working; }
    KIVSegmentView* view(unsigned channel) const { return m_views.at(channel); }
    QPushButton* plusButton(unsigned channel) const { return m_plus.at(channel); }
    QPushButton* minusButton(unsigned channel) const { return m_minus.at(channel); }
    QPushButton* undoButton(unsigned channel) const { return m_undo.at(channel); }
    QPushButton* channelButton(unsigned channel) const { return m_toggles.at(channel); }

    // +1 widens the channel's set by one step, -1 narrows it.
    void changeSci(unsigned channel, int step);
    void undo(unsigned channel);
    void channelToggled(unsigned channel, bool on);

signals:
    void segmentChanged();

private:
    void addChannelRow(class QGridLayout* grid, unsigned channel);
    void activateChannelButtons(unsigned channel, bool on);

    const kiv::Segment m_opened;
    kiv::Segment m_working;
    std::array<KIVSegmentView*, 3> m_views{};
    std::array<QPushButton*, 3> m_plus{};
    std::array<QPushButton*, 3> m_minus{};
    std::array<QPushButton*, 3> m_undo{};
    std::array<QPushButton*, 3> m_toggles{};
};

#endif
