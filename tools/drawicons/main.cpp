// Draws the pictures of the program into the image folder (default: resources/images of this
// source tree, or the folder given as the first argument): all of them, or those whose file name
// contains the second argument.

#include "catalogues.h"
#include "unfilteredpng.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include <cstdio>

namespace {

// Gathers the pictures of all groups, paints them into transparent images and writes them as PNG
// files. main() walks the joined list in order; for each picture that passes the name filter,
// save() makes the folder, lets render() paint and picks the writer. A repeated name or a failed
// write ends the run with exit code 1, and pictures written before that stay on disk.
Catalogue everything()
{
    Catalogue all;
    // A new group must be added to this list, or its pictures are never drawn. The entries need
    // one common signature for the list's type to be deduced.
    for (auto group : {mathLogicIcons, vectorIcons, hardwareIcons, blockIcons, slotIcons, appIcons, toolbarIcons,
                       splashPictures, asteroidSprites, easterPictures}) {
        Catalogue part = group();
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

QImage render(const Picture& picture)
{
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    picture.draw(p);
    // Painting has to be finished before the pixels are read.
    p.end();
    // Pictures without any transparent pixel are stored opaque.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return plain;
    }
    return plain.convertToFormat(QImage::Format_RGB32);
}

bool save(const Picture& picture, const QString& path)
{
    // mkpath() also succeeds when the folder exists, so calling it for each picture does no harm.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QImage image = render(picture);
    return picture.unfiltered ? writeUnfilteredPng(image, path) : image.save(path, "PNG");
}

constexpr char kUsage[] =
    "usage: drawicons [<image folder> [<name part>]]\n"
    "Draws the program's pictures into <image folder> (default: resources/images of the source tree),\n"
    "or with <name part> only those whose file name contains it, e.g. drawicons resources/images negate.\n"
    "A run without <name part> rewrites every picture; from unchanged drawing code, with the DejaVu Sans\n"
    "fonts installed, each comes out byte for byte as committed (the splash picture too: it is stored\n"
    "without PNG row filters, which the program decodes fastest).\n";

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which loads the platform plugin when constructed.
    // Offscreen needs no display; a value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() > 2 || arguments.contains(QLatin1String("-h"))
        || arguments.contains(QLatin1String("--help"))) {
        // Too many arguments take precedence over a help request: stderr and exit code 2, not
        // stdout and 0.
        std::fputs(kUsage, arguments.size() > 2 ? stderr : stdout);
        return arguments.size() > 2 ? 2 : 0;
    }
    const QString out = QDir::cleanPath(arguments.value(0, QStringLiteral(DRAWICONS_DEFAULT_OUT)));
    // Empty when the argument is absent, which turns the filter off.
    const QString only = arguments.value(1);

    QSet<QString> seen;
    int written = 0;
    for (const Picture& picture : everything()) {
        // Checked before the filter, so a repeated name is found even in a run that would skip it.
        if (seen.contains(picture.name)) {
            std::fprintf(stderr, "drawicons: %s is drawn twice\n", qPrintable(picture.name));
            return 1;
        }
        seen.insert(picture.name);
        if (!only.isEmpty() && !picture.name.contains(only))
            continue;
        const QString path = QDir(out).filePath(picture.name);
        if (!save(picture, path)) {
            std::fprintf(stderr, "drawicons: cannot write %s\n", qPrintable(path));
            return 1;
        }
        ++written;
    }
    // A name part that matches nothing is no error: the count is 0 and the exit code too.
    std::printf("drawicons: %d pictures written to %s\n", written, qPrintable(out));
    return 0;
}
