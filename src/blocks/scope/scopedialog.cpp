/*
 * Builds the scope block's dialog page: a row of toggle buttons above the plot, and beside them a
 * settings panel per channel and one for the time base. createCustomWidget creates the panels
 * hidden, wires their changes to the plotter and to the edited mark, then reopens those that were
 * shown when the dialog was constructed. A click flips the shown flag kept in the Scope by way of
 * showChannelParams or showTimescale, which also resize the page through fitPage. Both do nothing
 * until m_layout is set, the sign that the page exists.
 */
#include "scopedialog.h"

#include "channelparams.h"
#include "channelpushbutton.h"
#include "plotter.h"
#include "scope.h"
#include "timescale.h"

#include "core/geometry.h"
#include "core/tesview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The row's button sizes are the least a button takes: a translated label ("Kanal1 <<") is longer
// than the English one and still shows whole. The button is as wide as the longer of its two
// labels, so it keeps its width when its panel opens or closes.
void fitToLabels(QPushButton* button, QSize least, const QStringList& labels)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle* style = button->style();
    const int border = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button)
        + style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    // With a frame of 2 and a margin of 6 the border is 10, so a 50 pixel label widens a button of
    // least width 45 to 60.
    int width = least.width();
    for (const QString& label : labels)
        width = std::max(width, button->fontMetrics().horizontalAdvance(label) + border);
    button->setFixedSize(width, least.height());
}

} // namespace

// Copies the shown flags; createCustomWidget reopens panels from these copies, not from the flags
// as they stand when the page is built.
ScopeDialog::ScopeDialog(DialogView* view, Scope* scope) : NodeDialog(view, scope, {}), m_scope(scope)
{
    for (unsigned ch = 0; ch < Scope::numChannels; ++ch)
        m_initialParamsShown[ch] = scope->channel(ch).paramsShown;
    m_initialTimeShown = scope->timeShown();
    connect(this, &NodeDialog::updateCustomWidget, this, &ScopeDialog::updateCustomWidget_Slot);
}

ChannelParams* ScopeDialog::channelParams(unsigned ch) const
{
    Q_ASSERT_X(ch < Scope::numChannels, "ScopeDialog", "channel < Scope::numChannels");
    return m_channelParams[ch % Scope::numChannels];
}

ChannelPushButton* ScopeDialog::channelButton(unsigned ch) const
{
    Q_ASSERT_X(ch < Scope::numChannels, "ScopeDialog", "channel < Scope::numChannels");
    return m_channelButton[ch % Scope::numChannels];
}

QString ScopeDialog::buttonText(const QString& label, bool shown) const
{
    return label + (shown ? QStringLiteral(" <<") : QStringLiteral(" >>"));
}

// Needs m_channelLabel and m_timeLabel set beforehand, since the button texts and widths are made
// from them.
QWidget* ScopeDialog::buildButtonColumn(QWidget* page)
{
    auto* column = new QWidget(page);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    for (unsigned ch = 0; ch < Scope::numChannels; ++ch) {
        auto* button = new ChannelPushButton(column, ch);
        QPalette p = button->palette();
        p.setColor(QPalette::ButtonText, Scope::channelColor(ch));
        button->setPalette(p);
        const QString label = m_channelLabel + QString::number(ch + 1);
        button->setText(buttonText(label, false));
        // The minimum size is the 45 x 25 that the ChannelPushButton constructor fixed, so that
        // stays the lower bound.
        fitToLabels(button, button->minimumSize(), {buttonText(label, false), buttonText(label, true)});
        connect(button, &ChannelPushButton::clicked, this, &ScopeDialog::channel_pushButton_clicked_Slot);
        buttons->addWidget(button);
        m_channelButton[ch] = button;
    }
    m_timeButton = new QPushButton(buttonText(m_timeLabel, false), column);
    fitToLabels(m_timeButton, QSize(55, 25), {buttonText(m_timeLabel, false), buttonText(m_timeLabel, true)});
    connect(m_timeButton, &QPushButton::clicked, this, &ScopeDialog::time_clicked);
    buttons->addWidget(m_timeButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_plotter = new Plotter(column, m_scope);
    layout->addWidget(m_plotter);
    return column;
}

QWidget* ScopeDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    m_layout = new QHBoxLayout(page);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Hidden explicitly, or the panels would appear together with the page; showChannelParams also
    // counts open panels by isHidden().
    for (unsigned ch = 0; ch < Scope::numChannels; ++ch) {
        m_channelParams[ch] = new ChannelParams(page, ch, m_scope);
        m_channelParams[ch]->hide();
    }
    m_timeScale = new TimeScale(page, m_scope);
    m_timeScale->hide();
    page->setAutoFillBackground(true);
    QPalette background = page->palette();
    background.setColor(QPalette::Window, QColor(200, 200, 200));
    page->setPalette(background);
    //: Kanal
    m_channelLabel = tr("Ch");
    //: Zeit
    m_timeLabel = tr("Time");
    // The column goes in first and keeps index 0, so panels start at index 1.
    m_layout->addWidget(buildButtonColumn(page));

    for (ChannelParams* panel : m_channelParams) {
        connect(panel, &ChannelParams::paramsChanged, m_plotter, &Plotter::paramsChanged);
        connect(panel, &ChannelParams::paramsChanged, this, &ScopeDialog::edited);
    }
    connect(m_scope, &Scope::timescaleChanged, m_plotter, &Plotter::timescaleChanged);
    connect(m_scope, &Scope::timescaleChanged, this, &ScopeDialog::edited);
    // Runs after the button column is built, because showing a panel also rewrites its button's
    // text.
    for (unsigned ch = 0; ch < Scope::numChannels; ++ch) {
        if (m_initialParamsShown[ch])
            showChannelParams(ch, true);
    }
    if (m_initialTimeShown)
        showTimescale(true);
    connect(m_scope, &Scope::timescaleChanged, m_timeScale, &TimeScale::on_timescale_changed);
    connect(m_timeScale, &TimeScale::copy, m_plotter, &Plotter::onCopy);
    return page;
}

// Panels keep the order column, channel 0, 1, 2, time whatever order they are shown in.
void ScopeDialog::showChannelParams(unsigned ch, bool show)
{
    Q_ASSERT_X(ch < Scope::numChannels, "ScopeDialog", "channel < Scope::numChannels");
    if (!m_layout) // the page is built when the dialog is first shown
        return;
    ChannelParams* panel = m_channelParams[ch % Scope::numChannels];
    if (show) {
        // Counts the open panels of lower channels: for channel 2 with 0 open and 1 closed the
        // position is 2. An open time panel is pushed to the right.
        int position = 1;
        for (unsigned lower = 0; lower < ch; ++lower)
            position += m_channelParams[lower]->isHidden() ? 0 : 1;
        m_layout->insertWidget(position, panel);
        panel->show();
        // Scope::saveParams stores this flag, and the next click on the button reads it to choose
        // between opening and closing.
        m_scope->channel(ch).paramsShown = true;
        // Comes after show(), because a layout leaves hidden widgets out of its size hint.
        fitPage();
    } else {
        // Leaving the layout does not delete the panel; it stays a child of the page and can be
        // inserted again.
        m_layout->removeWidget(panel);
        panel->hide();
        m_scope->channel(ch).paramsShown = false;
        fitPage();
        fit();
    }
    m_channelButton[ch]->setText(buttonText(m_channelLabel + QString::number(ch + 1), show));
}

void ScopeDialog::showTimescale(bool show)
{
    if (!m_layout)
        return;
    if (show) {
        // Appending is enough to keep time last, as channel panels are inserted at position 3 at
        // most.
        m_layout->addWidget(m_timeScale);
        m_timeScale->show();
        fitPage();
    } else {
        m_layout->removeWidget(m_timeScale);
        m_timeScale->hide();
        fitPage();
        fit();
    }
    m_scope->setTimeShown(show);
    m_timeButton->setText(buttonText(m_timeLabel, show));
}

// The dialog takes the size the shown panels ask for, with the margins its page keeps around them,
// raised to the next grid step: rounded to the nearest grid point the page could get up to ten
// pixels less, and its layout would press the panels' texts ("V-Position:") into that.
void ScopeDialog::fitPage()
{
    QSize size = m_layout->sizeHint();
    if (const QLayout* pageLayout = page(0) ? page(0)->layout() : nullptr) {
        const QMargins m = pageLayout->contentsMargins();
        size += QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    // The frame is added before rounding and taken off afterwards, so it is page plus frame that
    // lands on the grid, not the page alone.
    const QPoint frame(FRAMEWIDTH, FRAMEHEIGHT);
    const QPoint onGrid = getNearestGridPoint(QPoint(size.width(), size.height()) + frame, TesView::dialogGrid, true);
    setCustomWidgetSize(QSize(onGrid.x() - frame.x(), onGrid.y() - frame.y()));
}

void ScopeDialog::channel_pushButton_clicked_Slot(unsigned ch)
{
    showChannelParams(ch, !m_scope->channel(ch).paramsShown);
}

void ScopeDialog::time_clicked()
{
    showTimescale(!m_scope->timeShown());
}

// Reached from a panel's paramsChanged and the scope's timescaleChanged; showing or hiding a panel
// does not call it directly.
void ScopeDialog::edited()
{
    setEdited();
}

// The argument is ignored, since a refresh redraws all channels from the scope's current data.
void ScopeDialog::updateCustomWidget_Slot(int)
{
    m_plotter->refreshPixmap();
}
