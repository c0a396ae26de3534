/*
 * Builds port names by division and remainder: id 6 gives "DI_Port_2".
 */
#include "settingsrecord.h"

QString opcPortAttributeName(int portId)
{
    static const char* const kinds[] = {"DO", "DI", "AO", "AI"};
    if (portId < 0 || portId > 15)
        return {};
    return QStringLiteral("%1_Port_%2").arg(QLatin1String(kinds[portId / 4])).arg(portId % 4);
}
