#include "constview.h"

#include "nametip.h"
#include "namevalidator.h"

#include "core/tesview.h"
#include "nodes/statenode.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace {

enum Column { NAME = 0, VALUE = 1 };
const int widths[] = {70, 40};
// What a column shows at the least: a block's name as the sheet gives it, and the longest value
// the six-digit format writes.
const char* const samples[] = {"Constant (999)", "-1.23457e+06"};
// A value typed with more digits widens its column up to this many times its least width; the
// name column never widens. Longer texts are elided, so that no cell takes the dialog area's room.
constexpr int VALUESHARE = 2;

QString valueText(float value)
{
    return QString::number(double(value), 'g', 6);
}

// A cell whose whole text is its tooltip, for when the column elides it.
class Cell : public QTableWidgetItem
{
public:
    explicit Cell(const QString& text) : QTableWidgetItem(text) {}
    QVariant data(int role) const override
    {
        return role == Qt::ToolTipRole ? QVariant(NameTip::text(text())) : QTableWidgetItem::data(role);
    }
};

// The name cell's editor takes no more characters than a project file may hold in a name, so that
// every name typed or pasted here loads again, and keeps the name on one line.
class NameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setMaxLength(ProjectFile::MAXNAME);
            line->setValidator(new NameValidator(line));
        }
        return editor;
    }
};

} // namespace

ConstView::ConstView(QWidget* parent, ::State* state)
    : KeyboardTable(parent), m_attentionTimer(new QTimer(this)), m_state(state)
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
    setTextElideMode(Qt::ElideRight);
    setItemDelegateForColumn(NAME, new NameDelegate(this));
    // Selected cells, the blinking row among them, show red.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, Qt::red);
    p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::red);
    setPalette(p);
    for (Node* n : state->constNodes())
        if (auto* c = dynamic_cast<ConstantBlock*>(n))
            insertRowFor(c);
    // Once for the whole program: fitted per row, a large program took minutes to open.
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

// The name column as wide as a name the sheet gives; the value column never narrower than the
// longest value the table writes, wider up to its share where a typed value needs it.
void ConstView::fitColumns()
{
    const int value = leastWidth(VALUE);
    const int wanted[] = {leastWidth(NAME), std::clamp(contentWidth(VALUE), value, VALUESHARE * value)};
    bool changed = false;
    for (int c : {NAME, VALUE}) {
        if (columnWidth(c) != wanted[c]) {
            setColumnWidth(c, wanted[c]);
            changed = true;
        }
    }
    if (changed)
        emit columnsFitted();
}

// Rows that come and go never widen a column (the texts the table writes fit its least widths),
// but a row that held a typed value may leave it too wide: fitted once when the work is done, a
// paste, an undo or a deletion of many constants costs one walk over the rows, not one per row.
void ConstView::fitLater()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_fitPending = false;
        fitColumns();
    });
}

int ConstView::textWidth(const QString& text) const
{
    // The item delegate lays a cell's text out with this margin on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int grid = showGrid() ? 1 : 0;
    return QFontMetrics(font()).horizontalAdvance(text) + 2 * margin + grid;
}

int ConstView::leastWidth(int column) const
{
    return std::max(
        {widths[column], horizontalHeader()->sectionSizeHint(column), textWidth(QString::fromLatin1(samples[column]))});
}

int ConstView::contentWidth(int column) const
{
    const QFontMetrics metrics(font());
    int text = 0;
    for (int row = 0; row < rowCount(); ++row) {
        if (const QTableWidgetItem* cell = item(row, column))
            text = std::max(text, metrics.horizontalAdvance(cell->text()));
    }
    // The toolkit's own measure of the rows in view has the last word where it asks for more.
    return std::max(textWidth(QString()) + text, sizeHintForColumn(column));
}

void ConstView::add(ConstantBlock* c)
{
    insertRowFor(c);
    fitLater();
}

void ConstView::insertRowFor(ConstantBlock* c)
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
    fitLater();
}

void ConstView::update(ConstantBlock* c)
{
    const int row = int(m_consts.indexOf(c));
    if (row < 0)
        return;
    writeRow(row, c);
    fitLater();
}

void ConstView::writeRow(int row, ConstantBlock* c)
{
    const QSignalBlocker quiet(this);
    setItem(row, NAME, new Cell(c->block()->getDescriptor().getMainName()));
    setItem(row, VALUE, new Cell(valueText(c->value())));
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
    KeyboardTable::enterEvent(event);
}
