/*
 * Prepares names for texts in which the toolkit reads "&" as a shortcut mark.
 */
#include "menutext.h"

#include "nametip.h"

#include <QAction>
#include <QFontMetrics>

QString MenuText::literal(const QString& text)
{
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

void MenuText::setEntry(QAction* action, const QString& prefix, const QString& name, const QFontMetrics& metrics,
                        bool path)
{
    // Shortened before "&" is doubled, so the width is measured on the text as shown and no "&&"
    // is cut in half.
    const QString shown = metrics.elidedText(name, path ? Qt::ElideMiddle : Qt::ElideRight,
                                             metrics.averageCharWidth() * ENTRYCHARACTERS);
    action->setText(prefix + literal(shown));
    action->setToolTip(shown == name ? QString() : NameTip::text(name));
}
