#include "scalewidget.h"

#include "nametip.h"
#include "nodedialog.h"

#include "nodes/slots/dataslot.h"
#include "nodes/statenode.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

namespace {

enum Column { SLOTNAME = 0, FUNCTION = 1, FIRSTPARAMETER = 2, COLUMNS = 6 };
const int widths[COLUMNS] = {100, 100, 50, 50, 50, 50};

} // namespace

ScaleWidget::ScaleWidget(NodeDialog* dialog, StateNode* node) : KeyboardTable(dialog), m_node(node), m_dialog(dialog)
{
    verticalHeader()->hide();
    setColumnCount(COLUMNS);
    setHorizontalHeaderLabels({
        //: Anschluss
        QCoreApplication::translate("QObject", "Slot"),
        //: Funktion
        QCoreApplication::translate("QObject", "Function"),
        //: Parameters a
        QCoreApplication::translate("QObject", "a"),
        //: Parameters b
        QCoreApplication::translate("QObject", "b"),
        //: Parameters c
        QCoreApplication::translate("QObject", "c"),
        //: Parameters d
        QCoreApplication::translate("QObject", "d"),
    });
    horizontalHeader()->setFixedHeight(ROWHEIGHT);
    verticalHeader()->setDefaultSectionSize(ROWHEIGHT);
    for (int c = 0; c < COLUMNS; ++c)
        setColumnWidth(c, widths[c]);
    rebuild();
    resize(preferredSize());
    connect(this, &QTableWidget::itemChanged, this, &ScaleWidget::valueChanged_Slot);
}

QSize ScaleWidget::preferredSize() const
{
    int w = 2 * frameWidth();
    for (int c = 0; c < COLUMNS; ++c)
        w += columnWidth(c);
    return QSize(w, 2 * frameWidth() + ROWHEIGHT * (rowCount() + 1));
}

DataSlot* ScaleWidget::slotOfRow(int row) const
{
    const NodeDescriptor& d = m_node->getDescriptor();
    if (row < 0 || unsigned(row) >= d.numSlots())
        return nullptr;
    const SlotDescriptor& sd = d.getSlot(unsigned(row));
    return dynamic_cast<DataSlot*>(m_node->getSlot(SlotPosition_t::slotposition_t(sd.side), sd.index));
}

void ScaleWidget::rebuild()
{
    const QSignalBlocker quiet(this);
    clearContents();
    setRowCount(int(m_node->getDescriptor().numSlots()));
    for (int row = 0; row < rowCount(); ++row)
        fillRow(row);
    fitNameColumn();
}

// As wide as the view needs to draw the longest slot name whole, so that no name is cut short
// ("omega soll [Grad/s]" took more than the column's 100 pixels); the dialog takes the table's
// width when it shows the page. The view's own measure lays the names out as its delegate draws
// them; a width from whole-pixel font metrics fell a pixel short wherever glyphs cover fractions
// of a pixel, and the view then elided the name.
void ScaleWidget::fitNameColumn()
{
    setColumnWidth(
        SLOTNAME,
        std::max({widths[SLOTNAME], sizeHintForColumn(SLOTNAME), horizontalHeader()->sectionSizeHint(SLOTNAME)}));
}

// The name column is no input: nothing typed there can reach a parameter. A dialog brought back
// at a smaller size saved with its program may hide part of a name; its tooltip tells it whole.
void ScaleWidget::fillRow(int row)
{
    const SlotDescriptor& sd = m_node->getDescriptor().getSlot(unsigned(row));
    auto* name = new QTableWidgetItem(sd.name(-1));
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    name->setToolTip(NameTip::text(sd.name(-1)));
    setItem(row, SLOTNAME, name);
    DataSlot* slot = slotOfRow(row);
    auto* functions = new QComboBox;
    functions->setEditable(false);
    if (slot) {
        functions->addItems(slot->getFunctionList());
        functions->setCurrentIndex(int(slot->getScaleFunction()));
    }
    functions->setEnabled(slot != nullptr);
    connect(functions, &QComboBox::activated, this, [this, row](int index) { functionChosen(row, index); });
    setCellWidget(row, FUNCTION, functions);
    for (unsigned p = 0; p < 4; ++p) {
        const float value = slot ? slot->getParameter(p) : 0.0f;
        auto* cell = new QTableWidgetItem(QString::number(double(value), 'g', 6));
        if (!slot)
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        setItem(row, FIRSTPARAMETER + int(p), cell);
    }
    setRowHeight(row, ROWHEIGHT);
}

void ScaleWidget::functionChosen(int row, int index)
{
    if (DataSlot* slot = slotOfRow(row); slot && index >= 0) {
        slot->setScaleFunction(unsigned(index));
        m_dialog->setEdited();
    }
}

void ScaleWidget::valueChanged_Slot(QTableWidgetItem* item)
{
    const int col = item->column();
    DataSlot* slot = slotOfRow(item->row());
    if (col < FIRSTPARAMETER || col >= COLUMNS || !slot)
        return;
    bool ok = false;
    float value = item->text().toFloat(&ok);
    if (!ok) {
        const QSignalBlocker quiet(this);
        item->setText(QStringLiteral("0.0"));
        value = 0.0f;
    }
    slot->setParameter(unsigned(col - FIRSTPARAMETER), value);
    m_dialog->setEdited();
}
