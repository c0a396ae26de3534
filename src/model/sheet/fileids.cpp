#include "fileids.h"

#include "core/fileinteger.h"
#include "core/zxml.h"
#include "nodes/node/nodeelement.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace FileIds {

// One walk with a hash each: files hold up to 20,000 blocks and 30,000 nets.
QString sharedIdRefusal(xmlNode* root, std::initializer_list<const char*> blockTags)
{
    QHash<unsigned, xmlNode*> blocks;
    QSet<unsigned> nets;
    for (xmlNode* child = root->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const bool isNet = zxmlIsElement(child, "net");
        if (!isNet && std::none_of(blockTags.begin(), blockTags.end(), [child](const char* tag) {
                return zxmlIsElement(child, tag);
            }))
            continue;
        const unsigned id = readFileId(child, "id");
        if (id == 0)
            continue;
        if (isNet) {
            if (nets.contains(id)) {
                //: %1: the net's id as the file writes it, %2: the same id as a number
                return QCoreApplication::translate("FileIds", "Net %1: its id %2 is already the id of an earlier net.")
                    .arg(NodeElement::excerpt(zxmlGetProperty(child, "id").trimmed()), QString::number(id));
            }
            nets.insert(id);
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
