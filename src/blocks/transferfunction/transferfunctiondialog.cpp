/*
 * Builds the page from the drawing and two rows and keeps them in step with the block, which holds
 * the data. The handlers change the block through its operations and then reload what is shown. A
 * selection made in the drawing arrives through updateControls, one made in the number box through
 * selectorValueChanged, and a valid one ends in setSelected and showPoint either way. Typed values
 * reach the block only when the Apply button of their row is clicked.
 */
#include "transferfunctiondialog.h"

#include "transferfunction.h"
#include "transferfunctiondialogdraw.h"

#include "core/shellhooks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString number(float v)
{
    return QString::number(double(v), 'g', 6);
}

void addSpacer(QHBoxLayout* row)
{
    row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// The typed number, or fallback when the text is none.
float typed(const QLineEdit* edit, float fallback)
{
    bool ok = false;
    const float v = edit->text().toFloat(&ok);
    return ok ? v : fallback;
}

} // namespace

TransferFunctionDialog::TransferFunctionDialog(DialogView* view, TransferFunction* block)
    : NodeDialog(view, block, {}), m_block(block)
{}

// Everything is connected after the values are set, so a new page shows point 1 and no edit.
QWidget* TransferFunctionDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_draw = new TransferFunctionDialogDraw(content, m_block, this);
    layout->addWidget(m_draw);
    layout->addLayout(pointRow(content));
    layout->addLayout(rangeRow(content));
    connect(m_selector, &QSpinBox::valueChanged, this, &TransferFunctionDialog::selectorValueChanged);
    connect(m_applyButton, &QPushButton::clicked, this, &TransferFunctionDialog::applyClicked);
    connect(m_xEdit, &QLineEdit::textChanged, this, &TransferFunctionDialog::editTextChanged);
    connect(m_yEdit, &QLineEdit::textChanged, this, &TransferFunctionDialog::editTextChanged);
    connect(m_applyRangeButton, &QPushButton::clicked, this, &TransferFunctionDialog::applyRangeClicked);
    for (QSpinBox* box : m_rangeBoxes)
        connect(box, &QSpinBox::valueChanged, this, &TransferFunctionDialog::rangeValueChanged);
    return content;
}

QLayout* TransferFunctionDialog::pointRow(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    //: Punkt:
    row->addWidget(new QLabel(tr("Point:"), parent));
    m_selector = new QSpinBox(parent);
    // Shown numbers run from 1, the block's indices from 0, so the handlers convert by one.
    m_selector->setRange(1, m_block->numPoints());
    m_selector->setValue(1);
    row->addWidget(m_selector);
    addSpacer(row);
    row->addWidget(new QLabel(QStringLiteral("x="), parent));
    m_xEdit = new QLineEdit(parent);
    row->addWidget(m_xEdit);
    addSpacer(row);
    row->addWidget(new QLabel(QStringLiteral("y="), parent));
    m_yEdit = new QLineEdit(parent);
    row->addWidget(m_yEdit);
    addSpacer(row);
    m_applyButton = new QPushButton(QObject::tr("Apply"), parent);
    m_applyButton->setEnabled(false);
    row->addWidget(m_applyButton);
    showPoint(0);
    return row;
}

QLayout* TransferFunctionDialog::rangeRow(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    for (size_t i = 0; i < m_rangeBoxes.size(); ++i) {
        m_rangeBoxes[i] = new QSpinBox(parent);
        // A spin box clamps what it is given: a range end of 20000 held by the block shows as
        // 10000.
        m_rangeBoxes[i]->setRange(-10000, 10000);
        m_rangeBoxes[i]->setSingleStep(1);
    }
    row->addWidget(m_rangeBoxes[0]);
    row->addWidget(new QLabel(QStringLiteral("< x <"), parent));
    row->addWidget(m_rangeBoxes[1]);
    addSpacer(row);
    row->addWidget(m_rangeBoxes[2]);
    row->addWidget(new QLabel(QStringLiteral("< y <"), parent));
    row->addWidget(m_rangeBoxes[3]);
    addSpacer(row);
    m_applyRangeButton = new QPushButton(QObject::tr("Apply"), parent);
    row->addWidget(m_applyRangeButton);
    setRange();
    return row;
}

void TransferFunctionDialog::showPoint(int index)
{
    const QList<Point> points = m_block->points();
    if (index < 0 || index >= points.size())
        return;
    // setText emits textChanged, which would enable Apply though nothing was typed.
    const QSignalBlocker quietX(m_xEdit);
    const QSignalBlocker quietY(m_yEdit);
    m_xEdit->setText(number(points.at(index).x));
    m_yEdit->setText(number(points.at(index).y));
}

void TransferFunctionDialog::setRange()
{
    const int ends[] = {m_block->xMin(), m_block->xMax(), m_block->yMin(), m_block->yMax()};
    for (size_t i = 0; i < m_rangeBoxes.size(); ++i)
        m_rangeBoxes[i]->setValue(ends[i]);
    // Must follow the loop: once the page is connected, a changed value enables the button through
    // rangeValueChanged.
    m_applyRangeButton->setEnabled(false);
}

// The number is looked up by value, so of two equal points the first is shown.
void TransferFunctionDialog::updateControls(int selection)
{
    const QList<Point> points = m_block->points();
    // Lowering the maximum below the shown number makes the box clamp and emit valueChanged: with
    // point 5 of 5 shown, a removal first runs selectorValueChanged(4). The lines below then
    // select the wanted point.
    m_selector->setMaximum(int(points.size()));
    if (selection < 0 || selection >= points.size())
        return;
    const int index = int(points.indexOf(points.at(selection)));
    {
        // Blocked here and called directly below, so the handler runs once even when the number
        // stays the same, as when a drag changes only the coordinates.
        const QSignalBlocker quiet(m_selector);
        m_selector->setValue(index + 1);
    }
    selectorValueChanged(index + 1);
}

void TransferFunctionDialog::selectorValueChanged(int n)
{
    // setSelected redraws without reporting back, so this cannot loop with updateControls.
    m_draw->setSelected(n - 1);
    showPoint(n - 1);
}

void TransferFunctionDialog::editTextChanged(const QString&)
{
    m_applyButton->setEnabled(true);
}

void TransferFunctionDialog::rangeValueChanged(int)
{
    m_applyRangeButton->setEnabled(true);
}

// A typed x beyond a neighbour's stops at it, so the list stays in order; the edits then show the
// point as stored.
void TransferFunctionDialog::applyClicked()
{
    const int index = m_selector->value() - 1;
    const QList<Point> points = m_block->points();
    if (index < 0 || index >= points.size())
        return;
    // Text that is no number keeps its coordinate: "abc" for x and "2" for y change y alone.
    const Point current = points.at(index);
    // The range widens for the typed x, not the limited one: between neighbours at -1 and 1, a
    // typed 5 moves the range's end from 2 to 5 while the point stops at 1. A typed "inf" is
    // refused by movePoint, so nothing is marked as edited.
    if (m_block->movePoint(index, Point(typed(m_xEdit, current.x), typed(m_yEdit, current.y)), true))
        setEdited();
    showPoint(index);
    m_draw->refreshPixmap();
    m_applyButton->setEnabled(false);
    // Loads a widened range, and drops range values entered but not applied.
    setRange();
}

// A range whose minimum is not below its maximum has no scale: it is refused and the boxes show
// the range kept.
void TransferFunctionDialog::applyRangeClicked()
{
    const bool applied = m_block->setRange(m_rangeBoxes[0]->value(), m_rangeBoxes[1]->value(), m_rangeBoxes[2]->value(),
                                           m_rangeBoxes[3]->value());
    if (applied) {
        setEdited();
    } else {
        //: Der Bereich braucht ein Minimum unter seinem Maximum.
        ShellHooks::statusText(tr("The range needs its minimum below its maximum."));
    }
    // Needed on success too, since the block widens the range again to hold its points: with
    // points at x -1 and 1, an entered 0 to 2 comes back as -1 to 2.
    setRange();
    m_draw->refreshPixmap();
}
