/*
 * Writes a path relative to a directory by dropping the leading components both share and climbing
 * out of the rest with "../".
 */
#include "filenames.h"

namespace {

// The first component of path, up to and including its first "/"; empty when it has none.
QString firstComponent(const QString& path)
{
    const int slash = path.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace

QString getRelativeFilename(QString file, QString dir)
{
    // Without the closing slash, /a/b would also match /a/bc/x.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    if (file.startsWith(dir))
        return file.mid(dir.length());

    QString component = firstComponent(dir);
    if (!file.startsWith(component))
        return file;

    // For /a/c/x.tsn from /a/b this starts at 2, as the shared "/" is no level to climb; sharing
    // "a/" leaves 1.
    int levels = dir.count(QLatin1Char('/')) - 1;
    file.remove(0, component.length());
    dir.remove(0, component.length());

    for (component = firstComponent(dir); !component.isEmpty() && file.startsWith(component);
         component = firstComponent(dir)) {
        --levels;
        file.remove(0, component.length());
        dir.remove(0, component.length());
    }
    return QStringLiteral("../").repeated(levels) + file;
}
