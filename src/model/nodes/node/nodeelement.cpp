#include "nodeelement.h"

#include "core/xmlsink.h"
#include "core/zxml.h"
#include "nodes/node/node.h"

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

bool readParams(xmlNode* element, Node& node)
{
    QMap<QString, QString> params;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!zxmlIsElement(child, "param"))
            continue;
        const QString key = zxmlGetProperty(child, "name");
        if (key.isEmpty())
            return false;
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

bool read(xmlNode* element, Node& node, const std::function<void(xmlNode*)>& workspace)
{
    xmlNode* name = zxmlGetChildByName(element, "name");
    if (!name)
        return false;
    node.setMainName(zxmlFirstChildText(name));

    xmlNode* workspaceElement = zxmlGetChildByName(element, "workspace");
    xmlNode* position = zxmlGetChildByName(workspaceElement, "position");
    if (!position)
        return false;
    const int x = zxmlGetProperty(position, "x").toInt();
    const int y = zxmlGetProperty(position, "y").toInt();
    if (x <= 0 || y <= 0)
        return false;
    node.move(QPoint(x, y));
    if (workspace)
        workspace(workspaceElement);
    return readParams(element, node);
}

} // namespace NodeElement
