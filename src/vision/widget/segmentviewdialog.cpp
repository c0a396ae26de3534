/*
 * Builds a modeless editor with one row of controls per colour channel and keeps two copies of the
 * segment: m_opened stays as it came and serves undo, m_working takes the edits. Each button's
 * lambda carries its channel index into a handler, which changes m_working and refreshes that
 * channel's strip or its enabled state. The handlers emit segmentChanged last, so a directly
 * connected listener that calls segment() gets the finished edit.
 */
#include "segmentviewdialog.h"

#include "kivsegmentview.h"
#include "screenfit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SegmentViewDialog::SegmentViewDialog(QWidget* parent, const kiv::Segment& segment)
    : QDialog(parent), m_opened(segment), m_working(segment)
{
    setModal(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    layout->addLayout(grid);
    //: Kanal
    grid->addWidget(new QLabel(tr("channel"), this), 1, 1, Qt::AlignCenter);
    //: verwendete Pixelintensitäten
    grid->addWidget(new QLabel(tr("used pixel intensities"), this), 1, 2, Qt::AlignCenter);
    for (unsigned c = 0; c < 3; ++c)
        addChannelRow(grid, c);
    // A plain local is enough: the scale is not tied to a channel, and the dialog deletes it as
    // its parent.
    auto* scale = new KIVSegmentView(this);
    scale->drawCoordinateSystem(true);
    grid->addWidget(scale, 5, 2, Qt::AlignCenter);
    ScreenFit::keep(this);
}

void SegmentViewDialog::addChannelRow(QGridLayout* grid, unsigned c)
{
    // Row 1 holds the captions, so channels 0 to 2 take rows 2 to 4 and the scale follows in row
    // 5.
    const int row = int(c) + 2;
    auto* toggle = new QPushButton(QString::fromStdString(kiv::colorChannelName(m_working.colorFormat(), c)), this);
    toggle->setCheckable(true);
    toggle->setChecked(m_working.channelUsed(c));
    m_toggles[c] = toggle;
    m_views[c] = new KIVSegmentView(this);
    m_views[c]->setSegmentColorIndex(m_working.colorIndex(c));
    m_plus[c] = new QPushButton(QStringLiteral("+"), this);
    m_minus[c] = new QPushButton(QStringLiteral("-"), this);
    //: rückgängig
    m_undo[c] = new QPushButton(tr("undo"), this);
    // The order here is the order on screen: column 1 shows cells[0], the toggle, and column 5
    // shows cells[4], undo.
    const std::array<QWidget*, 5> cells = {toggle, m_views[c], m_plus[c], m_minus[c], m_undo[c]};
    for (int column = 1; column <= 5; ++column)
        grid->addWidget(cells[std::size_t(column - 1)], row, column, Qt::AlignCenter);
    activateChannelButtons(c, m_working.channelUsed(c));
    // Connected after the initial setChecked, so building a row neither edits m_working nor emits
    // segmentChanged.
    connect(toggle, &QPushButton::toggled, this, [this, c](bool on) { channelToggled(c, on); });
    connect(m_plus[c], &QPushButton::clicked, this, [this, c] { changeSci(c, 1); });
    connect(m_minus[c], &QPushButton::clicked, this, [this, c] { changeSci(c, -1); });
    connect(m_undo[c], &QPushButton::clicked, this, [this, c] { undo(c); });
}

void SegmentViewDialog::changeSci(unsigned channel, int step)
{
    m_working.setDilate(channel, step);
    m_working.applyDilation();
    m_views[channel]->setSegmentColorIndex(m_working.colorIndex(channel));
    emit segmentChanged();
}

// Only the set goes back: whether the channel takes part stays as it is now.
void SegmentViewDialog::undo(unsigned channel)
{
    // Drops every step since the dialog opened, not just the last: after three clicks on plus, one
    // undo brings back the opening set.
    m_working.colorIndex(channel) = m_opened.colorIndex(channel);
    m_views[channel]->setSegmentColorIndex(m_working.colorIndex(channel));
    emit segmentChanged();
}

void SegmentViewDialog::channelToggled(unsigned channel, bool on)
{
    activateChannelButtons(channel, on);
    m_working.setChannelUsed(channel, on);
    emit segmentChanged();
}

// The toggle itself is left enabled, or a channel switched off could not be switched on again.
void SegmentViewDialog::activateChannelButtons(unsigned channel, bool on)
{
    m_views[channel]->viewPixelValues(on);
    for (QPushButton* button : {m_plus[channel], m_minus[channel], m_undo[channel]})
        button->setEnabled(on);
}
