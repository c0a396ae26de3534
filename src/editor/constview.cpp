#include "constview.h"

#include "core/tesview.h"
#include "nodes/statenode.h"
#include "sheet/state.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace {

enum Column { NAME = 0, VALUE = 1 };
const int widths[] = {70, 40};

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
    // Selected cells, the blinking row among them, show red.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, Qt::red);
    p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::red);
    setPalette(p);
    for (Node* n : state->constNodes())
        if (auto* c = dynamic_cast<ConstantBlock*>(n))
            add(c);
    connect(m_attentionTimer, &QTimer::timeout, this, &ConstView::attentionTimerTimeout);
    connect(this, &QTableWidget::itemChanged, this, &ConstView::valueChanged_Slot);
    connect(this, &QTableWidget::cellDoubleClicked, this, &ConstView::doubleClicked_Slot);
}

QSize ConstView::preferredSize() const
{
    return QSize(widths[NAME] + widths[VALUE] + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
                 HEADERHEIGHT + 2 * frameWidth());
}

void ConstView::add(ConstantBlock* c)
{
    const QSignalBlocker quiet(this);
    insertRow(0);
    m_consts.prepend(c);
    writeRow(0, c);
}

void ConstView::remove(ConstantBlock* c)
{
    const int row = int(m_consts.indexOf(c));
    if (row < 0)
        return;
    removeRow(row);
    m_consts.removeAt(row);
}

void ConstView::update(ConstantBlock* c)
{
    const int row = int(m_consts.indexOf(c));
    if (row >= 0)
        writeRow(row, c);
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
