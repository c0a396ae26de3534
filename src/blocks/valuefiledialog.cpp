/*
 * Edits a block's channel count and file name, and writes each change to the block at once, not on
 * closing. The spin box and the name field drive the block through their change signals; the
 * browse button only fills the name field, so typed and chosen names take the same path. The block
 * may reach another count than the one asked for, so its answer goes back into the spin box.
 */
#include "valuefiledialog.h"

#include "valuefileblock.h"

#include "core/pictures.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

ValueFileDialog::ValueFileDialog(DialogView* view, ValueFileBlock* block) : NodeDialog(view, block, {}), m_block(block)
{}

QString ValueFileDialog::writerFileName(const QString& chosen)
{
    // The test is case-sensitive: "log" becomes "log.txt", and "log.TXT" becomes "log.TXT.txt".
    return chosen.endsWith(QStringLiteral(".txt")) ? chosen : chosen + QStringLiteral(".txt");
}

// Each widget shows the block's setting before it is connected, so building the page changes nothing.
QWidget* ValueFileDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_spinBox = new QSpinBox(content);
    m_spinBox->setRange(int(ValueFileBlock::MINCHANNELS), int(ValueFileBlock::MAXCHANNELS));
    m_spinBox->setValue(int(m_block->channels()));
    connect(m_spinBox, &QSpinBox::valueChanged, this, &ValueFileDialog::valueChanged);
    layout->addWidget(m_spinBox);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    m_lineEdit = new QLineEdit(m_block->fileName(), content);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &ValueFileDialog::on_lineEdit_textChanged);
    row->addWidget(m_lineEdit);
    m_browseButton = new QToolButton(content);
    m_browseButton->setIcon(picture(QStringLiteral("fileopen.png")));
    connect(m_browseButton, &QToolButton::clicked, this, &ValueFileDialog::on_browseButton_clicked);
    row->addWidget(m_browseButton);
    return content;
}

void ValueFileDialog::valueChanged(int count)
{
    const unsigned reached = m_block->setChannels(unsigned(count));
    slotsChanged();
    setEdited();
    // The count reached is shown without a second call of this slot: asked for 3 while a net holds
    // channel 4, the box returns to 4.
    const QSignalBlocker quiet(m_spinBox);
    m_spinBox->setValue(int(reached));
}

void ValueFileDialog::on_browseButton_clicked()
{
    //: Text (*.txt)
    const QString filter = tr("Text (*.txt)");
    const QString caption = QStringLiteral("Choose a file");
    const QString chosen = m_block->writesFile() ? QFileDialog::getSaveFileName(this, caption, QString(), filter)
                                                 : QFileDialog::getOpenFileName(this, caption, QString(), filter);
    // A cancelled file dialog returns an empty string, and the old name stays.
    if (chosen.isEmpty())
        return;
    m_lineEdit->setText(m_block->writesFile() ? writerFileName(chosen) : chosen);
}

// A name changed while the program runs is used from the next start on.
void ValueFileDialog::on_lineEdit_textChanged(const QString& text)
{
    m_block->setFileName(text);
    setEdited();
}
