/*
 * Passes poses between the program's slots and the map model. Reading stores the actual pose, and
 * the extern pose when asked for, in the model; writing takes the set pose back out of it. Scroll
 * position and zoom have a copy here that outlives the dialog, which hands over its current values
 * on closing and before the parameters are saved.
 */
#include "mapbuilder.h"

#include "tvmapbuilderview.h"

#include "blocks/blocktype.h"
#include "core/regularfile.h"
#include "nodes/slots/valueslot.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <cmath>

namespace {

// setParams() and saveParams() share these keys, which are also the names in stored programs:
// renaming one makes older files fall back to the default for that value.
const QString backgroundKey = QStringLiteral("background");
const QString offsetXKey = QStringLiteral("backgroundOffsetX");
const QString offsetYKey = QStringLiteral("backgroundOffsetY");
const QString contentsXKey = QStringLiteral("contentsX");
const QString contentsYKey = QStringLiteral("contentsY");
const QString zoomKey = QStringLiteral("zoom");

} // namespace

// The slots are fetched by side and index, so the indexes here must follow the order in which
// descriptor() declares them; left slot 3, for example, is "extern set".
MapBuilder::MapBuilder(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_in{valueSlot(this, SlotPosition_t::LEFT, 0), valueSlot(this, SlotPosition_t::LEFT, 1),
           valueSlot(this, SlotPosition_t::LEFT, 2), valueSlot(this, SlotPosition_t::LEFT, 3)},
      m_out{valueSlot(this, SlotPosition_t::RIGHT, 0), valueSlot(this, SlotPosition_t::RIGHT, 1),
            valueSlot(this, SlotPosition_t::RIGHT, 2)},
      m_extern{valueSlot(this, SlotPosition_t::TOP, 0), valueSlot(this, SlotPosition_t::TOP, 1),
               valueSlot(this, SlotPosition_t::TOP, 2)}
{}

// The dialog hands the map's scroll position and zoom to the block as it closes, so it closes
// while the block is still whole, not from the base class's destructor.
MapBuilder::~MapBuilder()
{
    if (QWidget* open = dialog())
        open->close();
}

NodeDescriptor MapBuilder::descriptor()
{
    // Built on the first call only, so the translated names stay in the language that was active
    // then.
    static const NodeDescriptor type = BlockType(43, QObject::tr("Position View"))
                                           .subType(QObject::tr("Position View"), QStringLiteral("positionview.png"))
                                           .input(QObject::tr("x actual"))
                                           .input(QObject::tr("y actual"))
                                           .input(QObject::tr("phi actual"))
                                           .input(QObject::tr("extern set"))
                                           .output(QObject::tr("x set"))
                                           .output(QObject::tr("y set"))
                                           .output(QObject::tr("phi set"))
                                           .topInput(QObject::tr("extern x"))
                                           .topInput(QObject::tr("extern y"))
                                           .topInput(QObject::tr("extern phi"))
                                           .build();
    return type;
}

// A zoom of 0 would ask the map for a scale it cannot invert and the rulers for endless ticks.
double MapBuilder::zoomFrom(const QString& text)
{
    bool ok = false;
    const double zoom = text.toDouble(&ok);
    // The finite check is needed because "nan" and "inf" parse as numbers, and NaN would pass the
    // comparison with 0. So "0" gives 100, while "5" is merely raised to 10.
    if (!ok || !std::isfinite(zoom) || zoom <= 0.0)
        return DEFAULTZOOM;
    return std::clamp(zoom, MINZOOM, MAXZOOM);
}

void MapBuilder::setMapState(int contentsX, int contentsY, double zoom)
{
    m_contentsX = contentsX;
    m_contentsY = contentsY;
    m_zoom = zoom;
}

// The dialog belongs to the editor: asked by name, it hands its scroll position and zoom over.
void MapBuilder::takeMapStateFromOpenDialog()
{
    // The method is found by its text name at run time: if it is renamed in the dialog, this still
    // compiles but the block keeps its previous values. In the same thread the call runs at once,
    // so saveParams() can read the fields right after it.
    if (QWidget* open = dialog())
        QMetaObject::invokeMethod(open, "storeMapState");
}

// A missing or unreadable background leaves a white map.
void MapBuilder::setParams(QMap<QString, QString> params)
{
    m_backgroundFile = params.value(backgroundKey);
    m_background = QPixmap();
    if (!m_backgroundFile.isEmpty())
        m_background = QPixmap::fromImage(RegularFile::readImage(m_backgroundFile));
    // A missing or unreadable number becomes 0, so a file without a scroll position gives 0 and
    // not the initial 450.
    m_backgroundOffsetX = params.value(offsetXKey).toInt();
    m_backgroundOffsetY = params.value(offsetYKey).toInt();
    m_contentsX = params.value(contentsXKey).toInt();
    m_contentsY = params.value(contentsYKey).toInt();
    m_zoom = zoomFrom(params.value(zoomKey));
    m_model.load(params);
}

QMap<QString, QString> MapBuilder::saveParams()
{
    // Has to come first, since the map below is filled from the fields this call updates.
    takeMapStateFromOpenDialog();
    QMap<QString, QString> params{{backgroundKey, m_backgroundFile},
                                  {offsetXKey, QString::number(m_backgroundOffsetX)},
                                  {offsetYKey, QString::number(m_backgroundOffsetY)},
                                  {contentsXKey, QString::number(m_contentsX)},
                                  {contentsYKey, QString::number(m_contentsY)},
                                  {zoomKey, QString::number(m_zoom, 'g', 6)}};
    // Merged last, so an entry of the model would replace one of the block's under the same key.
    params.insert(m_model.save());
    return params;
}

void MapBuilder::customRead()
{
    const float x = m_in[0]->getFloat();
    const float y = m_in[1]->getFloat();
    const float phi = m_in[2]->getFloat();
    // While this input is true, each read overwrites a pose placed by hand. Once it turns false
    // the last extern pose stays until something else sets it.
    if (m_in[3]->getBool())
        m_model.setVirtualRobotPose(m_extern[0]->getFloat(), m_extern[1]->getFloat(), m_extern[2]->getFloat());
    m_model.setRobotPose(x, y, phi);
}

int MapBuilder::customStep()
{
    // There is nothing to compute: the model carries the poses from customRead() to customWrite().
    return 0;
}

void MapBuilder::customWrite()
{
    double x, y, phi;
    // Taken from the model and not from the extern inputs, so a pose placed with the mouse reaches
    // the outputs as well.
    m_model.virtualRobotPose(&x, &y, &phi);
    m_out[0]->setValue(float(x));
    m_out[1]->setValue(float(y));
    m_out[2]->setValue(float(phi));
}
