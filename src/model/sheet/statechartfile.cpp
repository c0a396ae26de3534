// The project file of a flow-control program: the document, its elements and its transitions.
#include "core/xmltextwriter.h"
#include "core/zxml.h"
#include "nodes/chart/chartnode.h"
#include "nodes/chart/stateblock.h"
#include "nodes/maintypes.h"
#include "nodes/net.h"
#include "nodes/node/nodeelement.h"
#include "sheet/fileids.h"
#include "sheet/statechart.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

QByteArray StateChart::toXml()
{
    XmlTextWriter out(1024 + 640 * nodeList().size() + 320 * nets().size());
    out.startElement("model");
    out.attribute("type", QStringLiteral("statechart"));
    commonSave(out);
    // Program blocks write their program's file name relative to the chart's folder.
    const QString dir = QFileInfo(getFileName()).absolutePath();
    for (Node* n : nodeList()) {
        if (auto* block = qobject_cast<StateBlock*>(n))
            block->setRootDir(dir);
        n->save(out);
    }
    for (Net* net : nets())
        net->save(out);
    return out.finish();
}

// The programs are saved by the caller first; the chart only names them.
bool StateChart::save()
{
    return writeDocument(toXml());
}

// Shared ids are looked for before any program block opens its program.
bool StateChart::load(xmlNode* root)
{
    if (const QString shared = FileIds::sharedIdRefusal(root, {"node", "stateblock"}); !shared.isEmpty()) {
        setLoadError(shared);
        return false;
    }
    commonLoad(root);
    // Program paths stored relative to the chart resolve against its folder.
    QDir::setCurrent(QFileInfo(getFileName()).absolutePath());
    if (!loadNodes(root))
        return false;
    if (!loadNets(root)) {
        clearCanvas();
        return false;
    }
    clearEdited();
    setFileName(getFileName(), false);
    updateCaption();
    showDatatips(hasDatatips());
    renumber();
    reset();
    return true;
}

bool StateChart::loadNodes(xmlNode* root)
{
    for (xmlNode* child = root->children; child; child = child->next) {
        ChartNode* node = nullptr;
        QString reason;
        if (zxmlIsElement(child, "node"))
            node = ChartNode::load(canvas(), child, this, &reason);
        else if (zxmlIsElement(child, "stateblock"))
            node = StateBlock::load(canvas(), child, this, &reason);
        else
            continue;
        if (!node) {
            setLoadError(reason);
            return false;
        }
        // A program block belongs in a "stateblock" element; anything else there is damage.
        if (zxmlIsElement(child, "node") == (node->getDescriptor().getMainType() == MainType::ProgramBlock)) {
            delete node;
            setLoadError(NodeElement::refusal(child,
                                              zxmlIsElement(child, "node")
                                                  ? tr("a program block belongs in a stateblock element.")
                                                  : tr("only a program block belongs in a stateblock element.")));
            return false;
        }
        if (node->getId() >= nextNodeId())
            setNextNodeId(node->getId() + 1);
        node->show();
        addNode(node);
    }
    return true;
}

bool StateChart::loadNets(xmlNode* root)
{
    for (xmlNode* child = root->children; child; child = child->next) {
        if (!zxmlIsElement(child, "net"))
            continue;
        Net* net = Net::load(canvas(), this, child, nullptr);
        if (!net) {
            //: %1: the net's id in the file
            setLoadError(tr("Net %1 names a missing element or breaks a wiring rule.")
                             .arg(NodeElement::excerpt(zxmlGetProperty(child, "id"))));
            return false;
        }
        m_nets.append(net);
    }
    return true;
}

// Ids in the file serve only to find the slots of nets while loading.
void StateChart::renumber()
{
    setNextNodeId(1);
    for (Node* n : nodeList())
        n->setId(takeNextNodeId());
    unsigned netId = 1;
    for (Net* net : nets()) {
        net->setId(netId++);
        net->resetNetPointIds();
    }
    setNextNetId(netId);
}
