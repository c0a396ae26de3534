/*
 * Fetches the robot's information text, has it parsed, and lays out the result as plain-text
 * labels in a scroll area above a Close button. The one-argument constructor only fetches the text
 * and delegates to the other, so both take the same path through parse() and build(). Nothing
 * refreshes the labels once they are built.
 */
#include "infodialog.h"

#include "comcenter.h"
#include "fullsizescrollarea.h"
#include "robotinfotext.h"
#include "screenfit.h"
#include "tesvaroncom.h"

#include "core/tesview.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The text comes from the robot: shown as text, never as markup.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Without a link object the fixed text is returned and goes through parse() just as a robot's
// message does.
QString robotMessage()
{
    if (!TesView::comCenter || !TesView::comCenter->com())
        return QStringLiteral("not available");
    const std::string message = TesView::comCenter->com()->tesvaronInfo().message();
    // The explicit length keeps text that follows a zero byte, and Latin-1 turns each byte into
    // one character, so no byte can fail to decode.
    return QString::fromLatin1(message.data(), qsizetype(message.size()));
}

} // namespace

InfoDialog::InfoDialog(QWidget* parent) : InfoDialog(parent, robotMessage()) {}

InfoDialog::InfoDialog(QWidget* parent, const QString& message) : QDialog(parent)
{
    setWindowTitle(TesView::CAPTION);
    build(RobotInfoText::parse(message));
    ScreenFit::keep(this);
}

void InfoDialog::build(const RobotInfoText& info)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A robot may tell more than a small screen holds: the text scrolls above the button.
    auto* text = new QWidget;
    auto* lines = new QVBoxLayout(text);
    lines->setContentsMargins(0, 0, 0, 0);
    if (info.isTable()) {
        auto* grid = new QGridLayout;
        // The list index is the grid row: an entry with an empty second part leaves column 1 free,
        // and later entries keep their rows.
        for (int row = 0; row < info.versions.size(); ++row) {
            grid->addWidget(plainLabel(info.versions.at(row).first, text), row, 0, Qt::AlignLeft);
            if (!info.versions.at(row).second.isEmpty())
                grid->addWidget(plainLabel(info.versions.at(row).second, text), row, 1, Qt::AlignLeft);
        }
        lines->addLayout(grid);
        lines->addSpacing(5);
        lines->addWidget(plainLabel(info.camera, text));
    } else {
        lines->addWidget(plainLabel(info.whole, text));
    }
    auto* scroll = new FullSizeScrollArea(this);
    // The text widget was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(text);
    layout->addWidget(scroll);
    setMinimumSize(300, 200);
    layout->addSpacing(5);
    auto* close = new QPushButton(tr("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}
