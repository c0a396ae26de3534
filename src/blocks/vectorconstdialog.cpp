/*
 * Edits the block's constant vector in two text fields, as x and y or as length and angle. The
 * fields are a draft: m_value0 and m_value1 keep the last numbers shown or read, and the block's
 * vector changes when Apply is clicked. The choice of system goes to the block at once and
 * converts the draft, so applyClicked can ask the block how the two fields are to be read.
 */
#include "vectorconstdialog.h"

#include "vectorconst.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Six significant digits, as the block saves them: 0.1f shows as 0.1, and 1234567 as 1.23457e+06,
// which toFloat can read back.
QString number(float v)
{
    return QString::number(double(v), 'g', 6);
}

} // namespace

VectorConstDialog::VectorConstDialog(DialogView* view, VectorConst* block) : NodeDialog(view, block, {}), m_block(block)
{}

QWidget* VectorConstDialog::createCustomWidget(QWidget* parent)
{
    m_content = new QWidget(parent);
    m_content->setMinimumSize(200, 70);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    // The entries stand in the order of the System enum, since systemActivated hands the chosen
    // index to the block as its system.
    m_system = new QComboBox(m_content);
    //: kartesisch
    m_system->addItem(tr("cartesian"));
    m_system->addItem(tr("polar"));
    m_system->setCurrentIndex(m_block->system() == VectorConst::CARTESIAN ? 0 : 1);
    layout->addWidget(m_system);
    m_label0 = new QLabel(m_content);
    m_label1 = new QLabel(m_content);
    m_input0 = new QLineEdit(m_content);
    m_input1 = new QLineEdit(m_content);
    layout->addLayout(row(m_label0, m_input0));
    layout->addLayout(row(m_label1, m_input1));
    const Vector v = m_block->vector();
    if (m_block->system() == VectorConst::CARTESIAN) {
        m_label0->setText(QStringLiteral("x:"));
        m_label1->setText(QStringLiteral("y:"));
        showFields(v.getX(), v.getY());
    } else {
        //: Länge:
        m_label0->setText(tr("Length"));
        //: Direction
        m_label1->setText(tr("Phi:"));
        showFields(v.length(), v.phi());
    }
    m_apply = new QPushButton(QObject::tr("Apply"), m_content);
    m_cancel = new QPushButton(QObject::tr("Cancel"), m_content);
    layout->addLayout(row(m_apply, m_cancel));
    // Nothing is there to apply yet: the fields show the block's own vector.
    setButtonsEnabled(false);
    // QComboBox sends activated for a choice by the user, not for setCurrentIndex in code.
    connect(m_system, &QComboBox::activated, this, &VectorConstDialog::systemActivated);
    connect(m_input0, &QLineEdit::textChanged, this, &VectorConstDialog::inputChanged);
    connect(m_input1, &QLineEdit::textChanged, this, &VectorConstDialog::inputChanged);
    connect(m_apply, &QPushButton::clicked, this, &VectorConstDialog::applyClicked);
    connect(m_cancel, &QPushButton::clicked, this, &VectorConstDialog::cancelClicked);
    return m_content;
}

// The layout is made without a parent; the addLayout call that receives it takes ownership.
QHBoxLayout* VectorConstDialog::row(QWidget* first, QWidget* second)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    layout->addWidget(first);
    layout->addWidget(second);
    return layout;
}

// Showing values is no edit: the buttons stay as they are.
void VectorConstDialog::showFields(float value0, float value1)
{
    m_value0 = value0;
    m_value1 = value1;
    const QSignalBlocker quiet0(m_input0);
    const QSignalBlocker quiet1(m_input1);
    m_input0->setText(number(value0));
    m_input1->setText(number(value1));
}

void VectorConstDialog::setButtonsEnabled(bool on)
{
    m_apply->setEnabled(on);
    m_cancel->setEnabled(on);
}

// Text that is no number falls back to the last good value, and the field is rewritten to show
// what was really used. With last at 2.5, "1e2" gives 100, while "abc" or "1,5" gives 2.5 again,
// as toFloat takes only a point as decimal sign.
float VectorConstDialog::readField(QLineEdit* field, float& last)
{
    bool ok = false;
    const float value = field->text().toFloat(&ok);
    if (ok)
        last = value;
    const QSignalBlocker quiet(field);
    field->setText(number(last));
    return last;
}

void VectorConstDialog::inputChanged()
{
    setButtonsEnabled(true);
}

// Only the way the fields show the vector changes; the block keeps its vector until Apply. The
// file keeps the choice, so it is an edit all the same.
void VectorConstDialog::systemActivated(int index)
{
    m_block->setSystem(index);
    setEdited();
    Vector v;
    // The index names the system to show next, so the fields are read as values of the other one
    // and then converted: x 3 and y 4 become length 5 and phi about 53.13.
    if (index == VectorConst::CARTESIAN) {
        m_label0->setText(QStringLiteral("x:"));
        m_label1->setText(QStringLiteral("y:"));
        v.setLength(readField(m_input0, m_value0));
        v.setPhi(readField(m_input1, m_value1));
        showFields(v.getX(), v.getY());
    } else {
        //: Länge:
        m_label0->setText(tr("Length:"));
        m_label1->setText(tr("Phi:"));
        v.setX(readField(m_input0, m_value0));
        v.setY(readField(m_input1, m_value1));
        showFields(v.length(), v.phi());
    }
    setButtonsEnabled(true);
}

void VectorConstDialog::applyClicked()
{
    // Both fields go into a local copy first, so the block gets the new vector in one call and a
    // running cycle never sees one new component beside an old one.
    Vector v = m_block->vector();
    const int system = m_block->system();
    if (system == VectorConst::CARTESIAN) {
        v.setX(readField(m_input0, m_value0));
        v.setY(readField(m_input1, m_value1));
    } else if (system == VectorConst::POLAR) {
        v.setLength(readField(m_input0, m_value0));
        v.setPhi(readField(m_input1, m_value1));
    }
    m_block->setVector(v);
    setButtonsEnabled(false);
    setEdited();
}

void VectorConstDialog::cancelClicked()
{
    setButtonsEnabled(false);
}
