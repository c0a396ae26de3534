/*
 * Turns the program's arguments into a CommandLine value and builds the texts for the version and
 * help output. The parser walks the list once, letting each argument set one field, and returns as
 * soon as one of them asks for something other than a normal run. It prints nothing itself: the
 * caller reads the action and fetches versionLine or usageText. The program name must not be in
 * the list, since an unknown argument selects the usage text.
 */
#include "commandline.h"

#include "settingsrecord.h"
#include "version.h"

#include <limits>

namespace {

// The rest of an option as an unsigned decimal number; 0 when it is not one.
unsigned unsignedRest(const QString& arg, const QString& prefix)
{
    // The prefix is cut off by length alone, so the caller has to test startsWith with the same
    // text first. For "/timeout1:30" ten characters go and 30 is left.
    return arg.mid(prefix.size()).toUInt();
}

// Geometry values are kept signed: a number above the signed range counts as not given.
int geometryRest(const QString& arg, const QString& prefix, int current)
{
    // 3000000000 fits an unsigned but exceeds 2147483647, so current is returned; a plain cast
    // would make it negative. Since parse passes the field's own value as current, an earlier
    // valid option survives.
    const unsigned value = unsignedRest(arg, prefix);
    return value > unsigned(std::numeric_limits<int>::max()) ? current : int(value);
}

bool isOneOf(const QString& arg, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        // The whole argument must match, case included, so "/Kiosk" is not "/kiosk".
        if (arg == QLatin1String(n))
            return true;
    }
    return false;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine c;
    for (const QString& arg : arguments) {
        // The suffix is tested before the options, so a path such as "/home/a.tsn" is taken as a
        // file despite its slash. When several files are given, the last one wins.
        if (arg.endsWith(QLatin1String(".tsn")))
            c.projectFile = arg;
        else if (arg == QLatin1String("/autostart"))
            c.autostart = true;
        else if (arg.startsWith(QLatin1String("/ip:")))
            c.host = arg.mid(4);
        else if (isOneOf(arg, {"/closeondisconnect", "-cod"}))
            c.closeOnDisconnect = true;
        else if (isOneOf(arg, {"/closeonstop", "-cos"}))
            c.closeOnStop = true;
        else if (isOneOf(arg, {"/version", "--version", "-v"}))
            c.action = PrintVersion;
        else if (isOneOf(arg, {"/help", "/?", "--help", "-h"}))
            c.action = PrintUsage;
        else if (isOneOf(arg, {"/kiosk", "-kiosk"}))
            c.kiosk = true;
        else if (isOneOf(arg, {"/noframe", "-noframe"}))
            c.noFrame = true;
        else if (arg.startsWith(QLatin1String("/timeout1:")))
            c.timeout1 = unsignedRest(arg, QStringLiteral("/timeout1:"));
        else if (arg.startsWith(QLatin1String("/timeout2:")))
            c.timeout2 = unsignedRest(arg, QStringLiteral("/timeout2:"));
        else if (arg.startsWith(QLatin1String("/posx:")))
            c.posx = geometryRest(arg, QStringLiteral("/posx:"), c.posx);
        else if (arg.startsWith(QLatin1String("/posy:")))
            c.posy = geometryRest(arg, QStringLiteral("/posy:"), c.posy);
        else if (arg.startsWith(QLatin1String("/width:")))
            c.width = geometryRest(arg, QStringLiteral("/width:"), c.width);
        else if (arg.startsWith(QLatin1String("/height:")))
            c.height = geometryRest(arg, QStringLiteral("/height:"), c.height);
        else
            c.action = PrintUsage;
        // The first argument that changes the action decides: "-v /foo" prints the version, "/foo
        // -v" the usage. Fields set by earlier arguments keep their values, later arguments are
        // not read.
        if (c.action != Run)
            return c;
    }
    return c;
}

QString CommandLine::versionLine()
{
    return QStringLiteral("Tesvaron View %1.%2 %3\n")
        .arg(TesViewVersion::MAJOR)
        .arg(TesViewVersion::MINOR)
        .arg(TesViewVersion::BUILD);
}

QString CommandLine::usageText()
{
    // This list is written by hand apart from the tests in parse, so a new option has to be added
    // in both places.
    const QStringList lines = {
        QStringLiteral("Tesvaron View"),
        QStringLiteral("usage: tesview [OPTION] [FILE]"),
        QStringLiteral("example: tesview /autostart /ip:") + QLatin1String(DEFAULT_ROBOT_ADDRESS)
            + QStringLiteral(" control.tsn"),
        QString(),
        QStringLiteral("  /autostart                  if /ip:ADDRESS is specified load and start the specified file"),
        QStringLiteral("  /ip:ADDRESS                 connect to Tesvaron with ip address ADDRESS"),
        QStringLiteral("  /closeondisconnect, -cod    close application if connection to Tesvaron goes down"),
        QStringLiteral("  /closeonstop, -cos          close application if the last program stopped"),
        QStringLiteral(
            "  /kiosk, -kiosk              kiosk mode: loaded programs are read only, dialogs can be edited"),
        QStringLiteral("  /noframe, -noframe          display Tesvaron View without frame"),
        QStringLiteral(
            "  /timeout1:SECS              after SECS of inactivity a dialog for closing the application is shown"),
        QStringLiteral("  /timeout2:SECS              after SECS of inactivity after the dialog for closing the "
                       "application is shown, the application is closed automatically"),
        QStringLiteral("  /posx:POSX                  x position of the windows top left corner"),
        QStringLiteral("  /posy:POSY                  y position of the windows top left corner"),
        QStringLiteral("  /width:WIDTH                window width"),
        QStringLiteral("  /height:HEIGHT              window height"),
        QStringLiteral("  /version, --version, -v     print the program version"),
        QStringLiteral("  /help, /?, --help, -h       print this help message"),
    };
    // join puts line breaks only between entries, so the last line needs its own.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
