/*
 * Compares the libxml2 series at build time and again at run time, where a replaceable query
 * supplies the version and a flag shared by usable() and setVersionQuery() limits the warning.
 */
#include "linkedlibxml2.h"

#include <libxml/globals.h>
#include <libxml/xmlversion.h>

#include <cstdlib>

static_assert(LIBXML_VERSION / 100 == LinkedLibxml2::READERSERIES,
              "the reading of entity references and values (emptyEntity(), attributeValue()) is libxml2 2.9's; "
              "check it with the RootChildParser tests before building against another series");

namespace {

int askLibxml2()
{
    // The version is a string of digits that a suffix may follow; atoi stops at the first other
    // character.
    return std::atoi(xmlParserVersion);
}

LinkedLibxml2::VersionQuery versionQuery = askLibxml2;
bool reported = false;

} // namespace

QString LinkedLibxml2::mismatch()
{
    const int linked = versionQuery();
    if (linked / 100 == READERSERIES)
        return {};
    // For 21304 the series is 213, not 209, and the text says 2.13.4, made for 2.9.
    return QStringLiteral("libxml2 %1.%2.%3 is installed, and the reader is made for %4.%5 only")
        .arg(linked / 10000)
        .arg(linked / 100 % 100)
        .arg(linked % 100)
        .arg(READERSERIES / 100)
        .arg(READERSERIES % 100);
}

bool LinkedLibxml2::usable()
{
    const QString why = mismatch();
    if (why.isEmpty())
        return true;
    if (!reported) {
        reported = true;
        qWarning("%s: the settings and languages files are left as they are, and this run keeps the defaults",
                 qPrintable(why));
    }
    return false;
}

LinkedLibxml2::VersionQuery LinkedLibxml2::setVersionQuery(VersionQuery query)
{
    const VersionQuery previous = versionQuery;
    versionQuery = query ? query : askLibxml2;
    // A new query may give another answer, so its first mismatch is reported again.
    reported = false;
    return previous;
}
