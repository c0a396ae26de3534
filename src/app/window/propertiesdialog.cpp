#include "propertiesdialog.h"

#include "core/tesview.h"
#include "descriptionedit.h"
#include "plaintext.h"
#include "screenfit.h"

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
    connect(ok, &QPushButton::clicked, this, &PropertiesDialog::ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &PropertiesDialog::cancel_clicked);
    if (QWidget* window = parentWidget())
        resize(window->width() / 2, window->height() / 2);
    ScreenFit::keep(this);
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
