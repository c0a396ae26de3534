#pragma once

#include <QString>
#include <QStringList>

// The start-up settings given on the command line.
struct CommandLine
{
    enum Action { Run, PrintVersion, PrintUsage };

    Action action = Run;
    QString projectFile;
    bool autostart = false;
    QString host;
    bool closeOnDisconnect = false;
    bool closeOnStop = false;
    bool kiosk = false;
    bool noFrame = false;
    unsigned timeout1 = 0;
    unsigned timeout2 = 0;
    int posx = -1, posy = -1, width = -1, height = -1;

    // Parses the arguments after the program name; the first that asks for the version or the
    // usage text, or that matches no option, ends the parsing.
    static CommandLine parse(const QStringList& arguments);
    static QString versionLine();
    static QString usageText();
};
