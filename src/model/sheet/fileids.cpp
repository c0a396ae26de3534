#include "fileids.h"

#include "core/fileinteger.h"
#include "core/zxml.h"
#include "nodes/node/nodeelement.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace FileIds {

namespace {

// A net has no name: its place among the file's nets tells two with one id apart.
struct NetSeen
{
    xmlNode* element;
    int number;
};

QString netLabel(const NetSeen& net)
{
    //: %1: the net's id as the file writes it, %2: its place among the file's nets, counted from 1
    return QCoreApplication::translate("FileIds", "Net %1 (net number %2 in the file)")
        .arg(NodeElement::excerpt(zxmlGetProperty(net.element, "id").trimmed()), QString::number(net.number));
}

} // namespace

// One walk with a hash each: files hold up to 20,000 blocks and 30,000 nets.
QString sharedIdRefusal(xmlNode* root, std::initializer_list<const char*> blockTags)
{
    QHash<unsigned, xmlNode*> blocks;
    QHash<unsigned, NetSeen> nets;
    int netNumber = 0;
    for (xmlNode* child = root->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const bool isNet = zxmlIsElement(child, "net");
        if (!isNet && std::none_of(blockTags.begin(), blockTags.end(), [child](const char* tag) {
                return zxmlIsElement(child, tag);
            }))
            continue;
        const NetSeen net{child, isNet ? ++netNumber : 0};
        const unsigned id = readFileId(child, "id");
        if (id == 0)
            continue;
        if (isNet) {
            if (const auto earlier = nets.constFind(id); earlier != nets.constEnd()) {
                //: %1: the net ("Net 05 (net number 4 in the file)"), %2: its id as a number, %3: the earlier net
                return QCoreApplication::translate("FileIds", "%1: its id %2 is already the id of %3.")
                    .arg(netLabel(net), QString::number(id), netLabel(*earlier));
            }
            nets.insert(id, net);
            continue;
        }
        if (xmlNode* earlier = blocks.value(id)) {
            //: %1: the id as a number, %2: the earlier block ("Block 7 (Motor)")
            return NodeElement::refusal(child,
                                        QCoreApplication::translate("FileIds", "its id %1 is already the id of %2.")
                                            .arg(QString::number(id), NodeElement::label(earlier)));
        }
        blocks.insert(id, child);
    }
    return {};
}

} // namespace FileIds
