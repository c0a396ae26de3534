/*
 * Looks for a line in a band of image rows and puts out its offset from the image centre with a
 * found flag. In each cycle customRead takes the image and inputs, customStep runs the edge filter
 * and the search, and customWrite publishes the result. While a dialog is open, the step also
 * makes an edge image with the hit marked and hands it over. Images come from the shared cache, so
 * each one obtained has to be released or passed to a new owner.
 */
#include "linedetector.h"

#include "core/tesview.h"
#include "kivconmultipoints.h"
#include "kivdialoghelper.h"
#include "kivdialogupdateevent.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "nodes/slots/imageslot.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

#include <algorithm>

namespace {

ValueSlot* valueAt(Node* node, SlotPosition_t::slotposition_t side, unsigned index)
{
    // Gives null when the slot is missing or of another kind, so each use of these pointers is
    // guarded.
    return dynamic_cast<ValueSlot*>(node->getSlot(side, index));
}

// A stored band value outside its range loads as the default; text that is no number changes
// nothing.
void readBandValue(const QString& text, int maximum, std::atomic<int>& value)
{
    bool ok = false;
    const int read = text.toInt(&ok);
    // With a maximum of 50, a stored 50 is kept, while 51 or -1 becomes 20.
    if (ok)
        value = read < 0 || read > maximum ? LineDetector::DEFAULTBAND : read;
}

} // namespace

// The slot indices follow the order in which descriptor() adds the slots on each side; reordering
// them there means changing the numbers here.
LineDetector::LineDetector(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_input(dynamic_cast<ImageSlot*>(getSlot(SlotPosition_t::LEFT, 0))),
      m_thresholdInput(valueAt(this, SlotPosition_t::LEFT, 1)),
      m_edgeTypeInput(valueAt(this, SlotPosition_t::LEFT, 2)),
      m_lineXOutput(valueAt(this, SlotPosition_t::RIGHT, 0)),
      m_foundOutput(valueAt(this, SlotPosition_t::RIGHT, 1))
{
    customReset();
}

LineDetector::~LineDetector()
{
    // Closed while the detector's members still exist, because the dialog reads and sets them.
    if (QWidget* open = dialog())
        open->close();
}

NodeDescriptor LineDetector::descriptor()
{
    static const NodeDescriptor type = [] {
        NodeDescriptor d = StateNode::descriptor();
        d.setMainName(QObject::tr("LineDetector"));
        d.addParentType(NodeType_t::IMAGENODE);
        d.setMainType(35);
        //: Liniendetektor
        d.addSubType(QObject::tr("Line detector"), QStringLiteral("linedetector.png"));
        //: Bild
        d.addImageSlot(QObject::tr("image"), IoDir_t::INPUT, SlotPosition_t::LEFT);
        //: Schwelle
        d.addValueSlot(QObject::tr("Threshold"), IoDir_t::INPUT, SlotPosition_t::LEFT, 0);
        //: Flankentyp
        d.addValueSlot(QObject::tr("EdgeType"), IoDir_t::INPUT, SlotPosition_t::LEFT, 0);
        d.addValueSlot(QObject::tr("LineX"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 0);
        //: Linie gefunden
        d.addValueSlot(QObject::tr("Line found"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 0);
        return d;
    }();
    return type;
}

void LineDetector::setParams(QMap<QString, QString> params)
{
    readBandValue(params.value(QStringLiteral("searchHeight")), MAXSEARCHHEIGHT, m_searchHeight);
    readBandValue(params.value(QStringLiteral("searchStart")), MAXSEARCHSTART, m_searchStart);
    bool ok = false;
    // Missing text leaves the edge type alone; a number goes through edgeTypeChanged, so it is
    // reduced to 0 or 1 and an open dialog is told.
    const int edge = params.value(QStringLiteral("edgeType")).toInt(&ok);
    if (ok)
        edgeTypeChanged(edge);
}

QMap<QString, QString> LineDetector::saveParams()
{
    return {{QStringLiteral("fullImageShown"), m_fullImage ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("searchHeight"), QString::number(m_searchHeight.load())},
            {QStringLiteral("searchStart"), QString::number(m_searchStart.load())},
            {QStringLiteral("edgeType"), QString::number(m_edgeType.load())}};
}

void LineDetector::edgeTypeChanged(int value)
{
    const int type = value != 0 ? 1 : 0;
    // The exchange stores the new value and returns the old one in a single step, so the dialog
    // gets an event only on a real change, not in every cycle that reads the same input.
    if (m_edgeType.exchange(type) != type)
        postToDialog(new KIVDialogUpdateEvent(EDGETYPECHANGED));
}

void LineDetector::customReset()
{
    m_threshold = 0;
    m_linePosition = -1;
    m_lineOffset = 0;
}

void LineDetector::customRead()
{
    m_image = m_input ? m_input->getImage() : KIVCacheDescriptor();
    // The threshold is limited to the range of an 8-bit value: 300 becomes 255 and -5 becomes 0.
    m_threshold = m_thresholdInput ? std::clamp(m_thresholdInput->getInt(), 0, 255) : 0;
    // An unconnected input leaves the dialog's choice in force; a connected one sets the type
    // again in every cycle and so overrides the button.
    if (m_edgeTypeInput && m_edgeTypeInput->numLines() != 0)
        edgeTypeChanged(m_edgeTypeInput->getInt());
}

int LineDetector::customStep()
{
    KIVImageCache* cache = TesView::imageCache;
    KIVImage* image = cache && !m_image.isNull() ? cache->at(m_image) : nullptr;
    // Without an image the previous result is dropped, so customWrite reports offset 0 and no line
    // found.
    if (!image) {
        customReset();
        return 0;
    }
    // The filter must run before findLine and sobelImage, which work on the detector's stored
    // result.
    m_detector.doSobel(image, m_threshold, m_edgeType == 1);
    // The band's rows run from its first row up to its end, the end excluded; a row above the
    // image cannot be searched, so a band reaching past the top starts at the top.
    const int end = image->height() - m_searchStart - 1;
    // For 240 rows with start 20 and height 20, end is 219 and first is 199, so rows 199 to 218
    // are searched. For 60 rows with height 50, end is 39 and first would be -11, so it becomes 0.
    const int first = std::max(end - m_searchHeight, 0);
    m_linePosition = end > 0 ? m_detector.findLine(unsigned(first), unsigned(end)) : -1;
    // In an image 320 wide, column 200 gives 40 and column 100 gives -60. When no line is found
    // the last offset stays, so a user of LineX has to look at the found flag too.
    if (m_linePosition != -1)
        m_lineOffset = m_linePosition - image->width() / 2;
    if (dialog())
        handEdgeImageToDialog(m_image.cache());
    // The image pointer must not be used after this; the size for the edge image is therefore
    // taken from the descriptor beforehand.
    cache->releaseImage(m_image);
    return 0;
}

// The dialog takes the edge image over; it is made only while a dialog is open.
void LineDetector::handEdgeImageToDialog(ImageSize_t::imageSize_t size)
{
    KIVImageCache* cache = TesView::imageCache;
    KIVCacheDescriptor edges = cache->aquireImage(size);
    KIVImage* image = cache->at(edges);
    if (!image || !m_detector.sobelImage(image)) {
        cache->releaseImage(edges);
        return;
    }
    if (m_linePosition != -1) {
        auto* line = static_cast<KIVConMultiPoints*>(image->containerGetCreate(KIVContainer::MultiPoints, "line"));
        // The mark sits 10 rows above the search start: row 210 for 240 rows and start 20.
        const int row = std::max(image->height() - m_searchStart - 10, 0);
        line->add({std::uint16_t(m_linePosition), std::uint16_t(row)});
    }
    const bool handed = withDialog([&edges](QWidget* dialog) {
        if (auto* helper = dynamic_cast<KIVDialogHelper*>(dialog)) {
            helper->setImage(edges);
            // The dialog now owns the image, so the local descriptor is cleared to keep it from
            // being released here too.
            edges = KIVCacheDescriptor();
        }
    });
    // The dialog may have closed since customStep checked for it; the image then still belongs to
    // this method.
    if (!handed)
        cache->releaseImage(edges);
}

void LineDetector::customWrite()
{
    if (m_lineXOutput)
        m_lineXOutput->setValue(float(m_lineOffset));
    if (m_foundOutput)
        m_foundOutput->setValue(m_linePosition != -1 ? 1.0f : 0.0f);
}
