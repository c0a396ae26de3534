#include "nodeelement.h"

#include "core/fileinteger.h"
#include "core/xmlsink.h"
#include "core/zxml.h"
#include "nodes/node/node.h"

#include <QCoreApplication>
#include <QMap>

namespace NodeElement {

namespace {

void writeParams(XmlSink& out, Node& node)
{
    const QMap<QString, QString> params = node.saveParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        out.startElement("param");
        out.attribute("name", it.key());
        out.text(it.value());
        out.endElement();
    }
}

bool fail(QString* reason, xmlNode* element, const QString& what)
{
    refuse(reason, element, what);
    return false;
}

// A position is a whole number above 0; the text as the file has it, for the refusal. A larger
// number than any canvas, however long, is held far out and then pushed back onto the canvas.
bool readCoordinate(xmlNode* position, const char* axis, int* value, QString* text)
{
    *text = zxmlGetProperty(position, QLatin1String(axis));
    const FileInteger coordinate(*text, 1, MAXFILECOORDINATE);
    *value = int(coordinate.value());
    return !coordinate.isBelow();
}

bool readParams(xmlNode* element, Node& node, QString* reason)
{
    QMap<QString, QString> params;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!zxmlIsElement(child, "param"))
            continue;
        const QString key = zxmlGetProperty(child, "name");
        if (key.isEmpty())
            return fail(reason, element,
                        QCoreApplication::translate("NodeElement", "one of its parameters has no name."));
        params.insert(key, zxmlFirstChildText(child));
    }
    if (!params.isEmpty())
        node.setParams(params);
    return true;
}

} // namespace

void write(XmlSink& out, const char* tag, Node& node, const Additions& additions)
{
    const NodeDescriptor& type = node.getDescriptor();
    out.startElement(tag);
    out.attribute("id", static_cast<long long>(node.getId()));
    out.attribute("maintype", static_cast<long long>(type.getMainType()));
    out.attribute("subtype", static_cast<long long>(type.getSubType()));
    if (additions.attributes)
        additions.attributes(out);
    out.textElement("name", type.getMainName());
    writeParams(out, node);
    out.startElement("workspace");
    out.startElement("position");
    // Loading needs positive positions. A block pushed off the borders of a canvas too small for
    // it sits at or beyond the origin; written at 1, it loads and is pushed off again.
    out.attribute("x", static_cast<long long>(qMax(1, node.pos().x())));
    out.attribute("y", static_cast<long long>(qMax(1, node.pos().y())));
    out.endElement();
    if (additions.workspace)
        additions.workspace(out);
    out.endElement();
    if (additions.children)
        additions.children(out);
    out.endElement();
}

bool read(xmlNode* element, Node& node, const std::function<void(xmlNode*)>& workspace, QString* reason)
{
    xmlNode* name = zxmlGetChildByName(element, "name");
    if (!name)
        return fail(reason, element, QCoreApplication::translate("NodeElement", "it has no name."));
    node.setMainName(zxmlFirstChildText(name));

    xmlNode* workspaceElement = zxmlGetChildByName(element, "workspace");
    xmlNode* position = zxmlGetChildByName(workspaceElement, "position");
    if (!position)
        return fail(reason, element, QCoreApplication::translate("NodeElement", "it has no position."));
    int x = 0, y = 0;
    QString text;
    for (auto [axis, value] : {std::pair{"x", &x}, std::pair{"y", &y}}) {
        if (!readCoordinate(position, axis, value, &text)) {
            //: %1: x or y, %2: the text the file holds
            return fail(
                reason, element,
                QCoreApplication::translate("NodeElement", "its position %1 is \"%2\", not a whole number above 0.")
                    .arg(QLatin1String(axis), excerpt(text)));
        }
    }
    node.move(QPoint(x, y));
    if (workspace)
        workspace(workspaceElement);
    return readParams(element, node, reason);
}

QString label(xmlNode* element)
{
    const QString id = excerpt(zxmlGetProperty(element, "id").trimmed());
    xmlNode* nameElement = zxmlGetChildByName(element, "name");
    const QString name = nameElement ? zxmlFirstChildText(nameElement).trimmed() : QString();
    if (id.isEmpty() && name.isEmpty())
        return QCoreApplication::translate("NodeElement", "A block without an id");
    if (id.isEmpty())
        //: %1: a block's name
        return QCoreApplication::translate("NodeElement", "The block %1 without an id").arg(name);
    if (name.isEmpty())
        //: %1: a block's id
        return QCoreApplication::translate("NodeElement", "Block %1").arg(id);
    //: %1: a block's id, %2: its name
    return QCoreApplication::translate("NodeElement", "Block %1 (%2)").arg(id, name);
}

QString excerpt(const QString& text)
{
    constexpr int longest = 24;
    return text.size() <= longest ? text : text.left(longest - 4) + QChar(0x2026);
}

QString refusal(xmlNode* element, const QString& what)
{
    //: %1: the block ("Block 7 (Motor)"), %2: what is wrong with it
    return QCoreApplication::translate("NodeElement", "%1: %2").arg(label(element), what);
}

std::nullptr_t refuse(QString* reason, xmlNode* element, const QString& what)
{
    if (reason)
        *reason = refusal(element, what);
    return nullptr;
}

} // namespace NodeElement
