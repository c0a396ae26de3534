/*
 * Builds the shared frame of a list question in stages. The constructor lays out the question and
 * a table without rows, a derived class inserts rows and names them through setName, and
 * addButtons then puts the buttons underneath. Each button closes the dialog through done() with
 * its own Result code, which is how exec() tells Yes, No and Cancel apart.
 */
#include "questiondialog.h"

#include "keyboardtable.h"
#include "nametip.h"
#include "plaintext.h"
#include "screenfit.h"

#include "core/tesview.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QuestionDialog::QuestionDialog(QWidget* parent, const QString& question, int columns) : QDialog(parent)
{
    setWindowTitle(TesView::CAPTION);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(new QLabel(question, this));
    // Tab goes on to the buttons; the arrow keys move between the rows and Space ticks a box.
    m_table = new KeyboardTable(0, columns, this);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setShowGrid(false);
    // Names that share a long start differ in their ends: a name wider than its column keeps both.
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    layout->addWidget(m_table);
    ScreenFit::keep(this);
}

// The row must have been inserted before the call. An indented name is set off by three leading
// spaces.
void QuestionDialog::setName(int row, int column, const QString& name, bool indented)
{
    auto* cell = new QTableWidgetItem((indented ? QStringLiteral("   ") : QString()) + PlainText::oneLine(name));
    // Enabled is the only flag, so a double click opens no editor on the name.
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setToolTip(NameTip::text(name));
    m_table->setItem(row, column, cell);
}

void QuestionDialog::addButtons(bool withNo)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto add = [this, buttons](const char* text, int result) {
        // The labels are marked for the "QObject" context and have to be looked up in it; tr()
        // would search this class's own context.
        auto* button = new QPushButton(QCoreApplication::translate("QObject", text), this);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons->addWidget(button);
        return button;
    };
    add(QT_TRANSLATE_NOOP("QObject", "Yes"), Yes);
    if (withNo)
        add(QT_TRANSLATE_NOOP("QObject", "No"), No);
    m_cancel = add(QT_TRANSLATE_NOOP("QObject", "Cancel"), Cancel);
    // The cast holds because the constructor installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    m_cancel->setDefault(true);
    focusCancel();
}

// Does nothing before addButtons has created the button.
void QuestionDialog::focusCancel()
{
    if (m_cancel)
        m_cancel->setFocus();
}
