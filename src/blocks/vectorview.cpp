#include "vectorview.h"

#include "blocktype.h"

#include "core/crossthreadpost.h"
#include "core/customevents.h"
#include "core/regularfile.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/vectorslot.h"
#include "sheet/state.h"

#include <QMutexLocker>
#include <QObject>

namespace {

// A name that is empty or names no readable picture leaves the picture as it was.
void loadPicture(QImage& picture, const QString& file)
{
    const QImage loaded = file.isEmpty() ? QImage() : RegularFile::readImage(file);
    if (!loaded.isNull())
        picture = loaded;
}

} // namespace

VectorView::VectorView(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType), m_vectors(MININPUTS)
{}

NodeDescriptor VectorView::descriptor()
{
    static const NodeDescriptor type =
        //: Vektor
        BlockType(21, QObject::tr("Vector"))
            //: Vektor Anzeige
            .subType(QObject::tr("Vector display"), QStringLiteral("vectorview.png"))
            .vectorInput(BlockType::inputChannel(1))
            .build();
    return type;
}

std::vector<Vector> VectorView::vectors() const
{
    QMutexLocker locker(&m_mutex);
    return m_vectors;
}

unsigned VectorView::setNumInputs(unsigned count)
{
    // Every cycle holds the program's block list for its whole walk, so the slots never change
    // under a cycle that reads them.
    QMutexLocker cycleLocker(program() ? program()->nodeListMutex() : nullptr);
    const unsigned reached = setNumSlots(SlotPosition_t::LEFT, count);
    QMutexLocker locker(&m_mutex);
    m_vectors.resize(reached);
    return reached;
}

void VectorView::setParams(QMap<QString, QString> params)
{
    m_backgroundFile = params[QStringLiteral("background")];
    m_foregroundFile = params[QStringLiteral("foreground")];
    loadPicture(m_background, m_backgroundFile);
    loadPicture(m_foreground, m_foregroundFile);
}

QMap<QString, QString> VectorView::saveParams()
{
    QMap<QString, QString> params;
    params[QStringLiteral("background")] = m_backgroundFile;
    params[QStringLiteral("foreground")] = m_foregroundFile;
    return params;
}

void VectorView::customRead()
{
    // Inputs are added and removed under the node mutex, so the walk holds it and follows the
    // node's slot table, not a count taken beforehand.
    QMutexLocker slotsLocker(nodeMutex());
    QMutexLocker locker(&m_mutex);
    unsigned count = 0;
    while (Slot* slot = getSlot(SlotPosition_t::LEFT, count)) {
        if (count == m_vectors.size())
            m_vectors.emplace_back();
        m_vectors[count++] = slot->toVectorSlot()->getVector();
    }
    m_vectors.resize(count);
}

// Posted under the node mutex, which the dialog takes to leave: an event never reaches a dialog
// that has gone. Nothing is allocated while no dialog is open.
int VectorView::customStep()
{
    withDialog([](QWidget* dialog) { TesView::postAcrossThreads(dialog, new NodeDialogUpdateEvent); });
    return 0;
}
