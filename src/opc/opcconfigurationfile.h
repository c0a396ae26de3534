#pragma once

#include "opcclient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The OPC configuration file: root `config` with the server name in "server", then one element per
// port in id order, named by the port's friendly name, with the OPC item id in "string":
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <config server="...">
//     <DO_Port_0 string="..."/>
//     ...
//   </config>
//
// Readers take any root name, skip elements that name no port, leave a port with an empty item
// unconfigured (an earlier element for it still counts) and let the later of two items for one
// port count.
class OpcConfigurationFile
{
public:
    struct Contents
    {
        QString server;
        OPCClient::Configuration ports;
    };

    // items: the item id of port 0, 1, ... 15; missing ones are written empty.
    static QByteArray toBytes(const QString& server, const QStringList& items);
    // False, with the cause in reason, when the file could not be written completely; a file that
    // was there before is then left as it was.
    static bool save(const QString& fileName, const QString& server, const QStringList& items,
                     QString* reason = nullptr);

    // Nothing when the bytes are no clean XML document (the parser recovers from errors, but a
    // file it had to recover is refused rather than half read), or when the server or an item is
    // longer than OPCClient::MAXITEM characters.
    static std::optional<Contents> fromBytes(const QByteArray& bytes);
    // Nothing when the file cannot be read or parsed.
    static std::optional<Contents> load(const QString& fileName);

    // The name a save uses: ".xml" appended when the name (without its folder) has no dot or
    // nothing after its first dot.
    static QString withDefaultSuffix(const QString& fileName);
};
