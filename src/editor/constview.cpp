#include "constview.h"

#include "core/tesview.h"
#include "nodes/statenode.h"
#include "sheet/state.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

enum Column { NAME = 0, VALUE = 1 };
const int widths[] = {70, 40};
// What a column shows at the least: a block's name as the sheet gives it, and the longest value
// the six-digit format writes.
const char* const samples[] = {"Constant (999)", "-1.23457e+06"};

QString valueText(float value)
{
    return QString::number(double(value), 'g', 6);
}

} // namespace

ConstView::ConstView(QWidget* parent, ::State* state)
    : QTableWidget(parent), m_attentionTimer(new QTimer(this)), m_state(state)
{
    verticalHeader()->hide();
    setColumnCount(2);
    setHorizontalHeaderLabels(
        {QCoreApplication::translate("QObject", "Name"), QCoreApplication::translate("QObject", "Value")});
    horizontalHeader()->setFixedHeight(HEADERHEIGHT);
    setColumnWidth(NAME, widths[NAME]);
    setColumnWidth(VALUE, widths[VALUE]);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    // Selected cells, the blinking row among them, show red.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, Qt::red);
    p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::red);
    setPalette(p);
    for (Node* n : state->constNodes())
        if (auto* c = dynamic_cast<ConstantBlock*>(n))
            add(c);
    fitColumns();
    connect(m_attentionTimer, &QTimer::timeout, this, &ConstView::attentionTimerTimeout);
    connect(this, &QTableWidget::itemChanged, this, &ConstView::valueChanged_Slot);
    connect(this, &QTableWidget::cellDoubleClicked, this, &ConstView::doubleClicked_Slot);
}

QSize ConstView::preferredSize() const
{
    return QSize(columnWidth(NAME) + columnWidth(VALUE) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
                 HEADERHEIGHT + 2 * frameWidth());
}

// Never narrower than the sample texts, wider where a name or value needs it.
void ConstView::fitColumns()
{
    bool changed = false;
    for (int c : {NAME, VALUE}) {
        const int wanted = std::max(widths[c], contentWidth(c));
        if (columnWidth(c) != wanted) {
            setColumnWidth(c, wanted);
            changed = true;
        }
    }
    if (changed)
        emit columnsFitted();
}

int ConstView::contentWidth(int column) const
{
    // The item delegate lays a cell's text out with this margin on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QFontMetrics metrics(font());
    int text = metrics.horizontalAdvance(QString::fromLatin1(samples[column]));
    for (int row = 0; row < rowCount(); ++row) {
        if (const QTableWidgetItem* cell = item(row, column))
            text = std::max(text, metrics.horizontalAdvance(cell->text()));
    }
    const int grid = showGrid() ? 1 : 0;
    // The toolkit's own measure of the rows in view has the last word where it asks for more.
    return std::max({horizontalHeader()->sectionSizeHint(column), text + 2 * margin + grid, sizeHintForColumn(column)});
}

void ConstView::add(ConstantBlock* c)
{
    {
        const QSignalBlocker quiet(this);
        insertRow(0);
        m_consts.prepend(c);
        writeRow(0, c);
    }
    fitColumns();
}

void ConstView::remove(ConstantBlock* c)
{
    const int row = int(m_consts.indexOf(c));
    if (row < 0)
        return;
    removeRow(row);
    m_consts.removeAt(row);
    fitColumns();
}

void ConstView::update(ConstantBlock* c)
{
    const int row = int(m_consts.indexOf(c));
    if (row < 0)
        return;
    writeRow(row, c);
    fitColumns();
}

void ConstView::writeRow(int row, ConstantBlock* c)
{
    const QSignalBlocker quiet(this);
    setItem(row, NAME, new QTableWidgetItem(c->block()->getDescriptor().getMainName()));
    setItem(row, VALUE, new QTableWidgetItem(valueText(c->value())));
}

void ConstView::setAttention(ConstantBlock* c)
{
    const int row = int(m_consts.indexOf(c));
    if (row < 0)
        return;
    m_attentionRow = row;
    scrollToItem(item(row, NAME));
    m_attentionTimer->start(BLINKPERIOD);
}

// Selected at the first and third tick, cleared at the second and fourth, stopped at the fifth.
void ConstView::attentionTimerTimeout()
{
    if (m_attentionCount > 3) {
        m_attentionCount = 0;
        m_attentionTimer->stop();
        return;
    }
    if (m_attentionCount % 2 == 0 && m_attentionRow < rowCount())
        selectRow(m_attentionRow);
    else
        clearSelection();
    ++m_attentionCount;
}

void ConstView::valueChanged_Slot(QTableWidgetItem* item)
{
    if (item->row() < 0 || item->row() >= m_consts.size())
        return;
    ConstantBlock* c = m_consts.at(item->row());
    if (item->column() == VALUE)
        editValue(item, c);
    else
        editName(item, c);
    fitColumns();
    m_state->setEdited();
}

void ConstView::editValue(QTableWidgetItem* item, ConstantBlock* c)
{
    bool ok = false;
    const float value = item->text().toFloat(&ok);
    if (!ok) {
        const QSignalBlocker quiet(this);
        item->setText(QStringLiteral("0.0"));
    }
    c->setValue(ok ? value : 0.0f);
}

void ConstView::editName(QTableWidgetItem* item, ConstantBlock* c)
{
    if (item->text().isEmpty()) {
        const QSignalBlocker quiet(this);
        item->setText(c->block()->getDescriptor().getMainName());
        return;
    }
    c->block()->setMainName(item->text());
}

void ConstView::doubleClicked_Slot(int row, int)
{
    if (row >= 0 && row < m_consts.size())
        m_consts.at(row)->block()->setAttention();
}

void ConstView::enterEvent(QEnterEvent* event)
{
    TesView::currentHelpTopic = HELPTOPIC;
    QTableWidget::enterEvent(event);
}
