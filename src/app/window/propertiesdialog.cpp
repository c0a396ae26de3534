#include "propertiesdialog.h"

#include "core/tesview.h"
#include "descriptionedit.h"
#include "plaintext.h"
#include "screenfit.h"

#include <QEvent>
#include <QGridLayout>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>

PropertiesDialog::PropertiesDialog(const QString& caption, const QString& text)
    : QDialog(qobject_cast<QWidget*>(TesView::mainWindow))
{
    setWindowTitle(PlainText::windowTitle(caption));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    m_editor = new DescriptionEdit(this);
    m_editor->setPlainText(text);
    grid->addWidget(m_editor, 0, 0, 1, 2);
    auto* ok = new QPushButton(tr("Ok"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    grid->addWidget(ok, 1, 0);
    grid->addWidget(cancel, 1, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_editor->installEventFilter(this);
    if (QWidget* window = parentWidget())
        resize(window->width() / 2, window->height() / 2);
    ScreenFit::keep(this);
}

// Return in the description starts a new line and never reaches a button, so no button wears the
// default button's frame while the description has the focus: the dialog would make Ok the default
// as it shows, and again whenever the focus leaves a button. A button wears the frame while it has
// the focus, where Return presses it, so Tab onto it shows.
bool PropertiesDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::FocusIn) {
        for (QPushButton* button : findChildren<QPushButton*>())
            button->setDefault(false);
    }
    return QDialog::eventFilter(watched, event);
}

QString PropertiesDialog::text() const
{
    return m_editor->toPlainText();
}

void PropertiesDialog::setReadOnly(bool on)
{
    m_editor->setReadOnly(on);
    QPalette colours = palette();
    if (on) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
                colours.setBrush(group, role, colours.brush(QPalette::Disabled, role));
        }
    }
    m_editor->setPalette(colours);
}
