#include "settingsfile.h"

#include "core/regularfile.h"
#include "core/xmlinputguard.h"
#include "elementparser.h"
#include "elementscanner.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

namespace {

SettingsFile::Status fail(QString* reason, SettingsFile::Status status, const QString& why)
{
    if (reason)
        *reason = why;
    return status;
}

// libxml2 reads UTF-16 too, but the search for elements reads the bytes as ASCII: such a file is
// turned into UTF-8 first (without its BOM). Without a BOM it is told by its first '<'.
bool recodeUtf16(QByteArray& bytes)
{
    std::optional<QStringConverter::Encoding> encoding;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith(QByteArrayView("<\0", 2)))
        encoding = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF") || bytes.startsWith(QByteArrayView("\0<", 2)))
        encoding = QStringConverter::Utf16BE;
    if (!encoding)
        return false;
    QStringDecoder decoder(*encoding);
    bytes = QString(decoder(bytes)).toUtf8();
    return true;
}

// The bytes as UTF-8 or an encoding XmlInputGuard accepts, up to the first NUL, without a UTF-8
// BOM; declaration is the XML declaration that names their encoding, or empty for UTF-8.
QByteArray plainText(QByteArray bytes, QByteArray& declaration)
{
    const bool recoded = recodeUtf16(bytes);
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    declaration.clear();
    // A recoded file's declaration names the encoding it no longer has.
    if (!recoded && bytes.startsWith("<?xml") && bytes.size() > 5 && QByteArray(" \t\r\n").contains(bytes[5])) {
        if (const qsizetype end = bytes.indexOf("?>"); end > 0)
            declaration = bytes.left(end + 2);
    }
    return bytes;
}

SettingsFile::Status readElements(const QByteArray& text, const QByteArray& declaration,
                                  const SettingsFile::Visitor& visit, QString* reason)
{
    const QString nothing = QStringLiteral("no setting in it could be read");
    ElementScanner scanner(text);
    if (!scanner.hasRoot())
        return fail(reason, SettingsFile::Unreadable, nothing);
    ElementParser parser(declaration);
    int read = 0, refused = 0;
    ElementScanner::Element element;
    while (read + refused < SettingsFile::MAXELEMENTS && scanner.next(element)) {
        if (xmlNode* node = parser.parse(element.bytes)) {
            ++read;
            visit(node);
        } else {
            ++refused;
        }
    }
    return read == 0 && refused > 0 ? fail(reason, SettingsFile::Unreadable, nothing) : SettingsFile::Read;
}

} // namespace

SettingsFile::Status SettingsFile::read(const QString& fileName, const Visitor& visit, QString* reason)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return Missing;
    if (!info.isFile())
        return fail(reason, NotRegular, RegularFile::notRegularText());
    QFile file(fileName);
    QString why;
    if (!RegularFile::open(file, QIODevice::ReadOnly, &why))
        return fail(reason, Unreadable, why);
    QByteArray declaration;
    const QByteArray text = plainText(file.read(MAXBYTES), declaration);
    if (!declaration.isEmpty() && XmlInputGuard::check(declaration) != XmlInputGuard::Accepted)
        return fail(reason, Unreadable, XmlInputGuard::reason(XmlInputGuard::UnknownEncoding));
    return readElements(text, declaration, visit, reason);
}
