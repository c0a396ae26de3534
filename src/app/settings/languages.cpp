#include "settings.h"

#include "core/tesview.h"
#include "core/zxml.h"
#include "xmldocument.h"

#include <QFileInfo>

bool loadLanguages()
{
    const QString fileName = TesView::TRANSLATIONSDIR + QStringLiteral("/languages.xml");
    if (!QFileInfo::exists(fileName))
        return false;
    QString openFailure;
    const XmlDocument document = XmlDocument::readRecovering(fileName, &openFailure);
    if (!openFailure.isEmpty())
        qWarning("Passed over the languages file %s: %s", qPrintable(fileName), qPrintable(openFailure));
    if (!document.root())
        return false;
    for (xmlNode* child = document.root()->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !xmlStrEqual(child->name, BAD_CAST "language"))
            continue;
        const QString code = zxmlGetProperty(child, QStringLiteral("code"));
        // A language without a code has no catalogue to load.
        if (!code.isEmpty())
            TesView::LANGUAGES.insert(code, xmlFirstChildText(child));
    }
    return true;
}
