#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// Receives one XML element tree in document order. Block, net and program savers write through
// it, so that the same code fills a libxml2 tree (undo snapshots, the clipboard) or streams the
// text of a project file without building a tree first.
class XmlSink
{
public:
    virtual ~XmlSink() = default;

    // Opens an element as the last child of the element open now.
    virtual void startElement(const char* name) = 0;
    // Adds an attribute to the element just opened, before any child of it.
    void attribute(const char* name, const QString& value) { writeAttribute(name, utf8View(writable(value))); }
    void attribute(const char* name, long long value);
    // Written as QString::number(value, 'g', 6) writes it.
    void attribute(const char* name, double value);
    // The text of the element just opened, after its attributes; it then holds nothing else.
    // "<" and "&" in the text are escaped, not parsed.
    void text(const QString& text) { writeText(utf8View(writable(text))); }
    // A child element holding only text.
    void textElement(const char* name, const QString& value)
    {
        startElement(name);
        text(value);
        endElement();
    }
    // Closes the element opened last.
    virtual void endElement() = 0;

protected:
    // value is UTF-8 and holds no NUL byte.
    virtual void writeAttribute(const char* name, std::string_view value) = 0;
    virtual void writeText(std::string_view text) = 0;

private:
    // UTF-8 of the text without the characters that XML cannot hold (control characters other
    // than tab, line feed and carriage return; U+FFFE, U+FFFF): a name pasted with one of them
    // would make the whole file unreadable, so it loses them when written.
    static QByteArray writable(const QString& text);
    static std::string_view utf8View(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }
};
