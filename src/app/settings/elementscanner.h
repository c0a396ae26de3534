#pragma once

#include <QByteArrayView>

struct StartTag;

// Finds, in one linear pass over a document's bytes, the elements directly inside its root, each as
// the bytes it spans, without parsing them: each can then be parsed on its own, and one that is
// damaged, too large or refused costs only itself. Comments, processing instructions, a document
// type declaration (never expanded) and text between the elements are passed over. Nothing but
// white space, comments, processing instructions and a document type declaration may come before
// the root, as in any XML document.
class ElementScanner
{
public:
    struct Element
    {
        QByteArrayView name;
        QByteArrayView bytes;
    };

    explicit ElementScanner(QByteArrayView document);

    bool hasRoot() const { return m_hasRoot; }
    // The next element inside the root, from its '<' to past its end tag, or to the end of the
    // bytes when they end inside it; false once the root or the bytes end.
    bool next(Element& element);

private:
    void findRoot();
    qsizetype elementEnd(const StartTag& first) const;

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_hasRoot = false;
    bool m_inRoot = false;
};
