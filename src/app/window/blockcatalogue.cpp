#include "blockcatalogue.h"

#include "blocks/abs.h"
#include "blocks/basicmath.h"
#include "blocks/basicmath2.h"
#include "blocks/compare.h"
#include "blocks/const.h"
#include "blocks/counter.h"
#include "blocks/exit.h"
#include "blocks/globalvariable_in.h"
#include "blocks/globalvariable_out.h"
#include "blocks/logicinv.h"
#include "blocks/logo2to1_0.h"
#include "blocks/logo3to1.h"
#include "blocks/logo4to1_0.h"
#include "blocks/logo4to1_1.h"
#include "blocks/slider.h"
#include "blocks/scope/scope.h"
#include "blocks/siggen.h"
#include "blocks/smooth.h"
#include "blocks/time.h"
#include "blocks/transferfunction/transferfunction.h"
#include "blocks/value2vector.h"
#include "blocks/valuedemultiplexer.h"
#include "blocks/valuemultiplexer.h"
#include "blocks/valuereader.h"
#include "blocks/valuewriter.h"
#include "blocks/vector2value.h"
#include "blocks/vectorconst.h"
#include "blocks/vectormath.h"
#include "blocks/vectorscalar.h"
#include "blocks/vectorscalarvector.h"
#include "blocks/vectorview.h"
#include "imageblocks.h"
#include "nodes/chart/start.h"
#include "nodes/chart/stateblock.h"
#include "nodes/chart/sync.h"
#include "navigationblocks.h"
#include "opcblocks.h"
#include "robotblocks.h"

#include <QCoreApplication>

namespace {

QString title(const char* text)
{
    return QCoreApplication::translate("Library", text);
}

} // namespace

// The palette's pages in order, each with its block types in button order.
QList<PalettePage> blockCatalogue()
{
    return {
        //: Logik
        {title(QT_TRANSLATE_NOOP("Library", "Logic")),
         {Counter::descriptor(), ValueMultiplexer::descriptor(), ValueDemultiplexer::descriptor(),
          LogicInv::descriptor(), Logo4to1_1::descriptor(), Logo4to1_0::descriptor(), Logo2to1_0::descriptor(),
          Logo3to1::descriptor()}},
        //: Mathematik
        {title(QT_TRANSLATE_NOOP("Library", "Mathematics")),
         {BasicMath::descriptor(), BasicMath2::descriptor(), Abs::descriptor(), Compare::descriptor(),
          TransferFunction::descriptor()}},
        //: Vectorrechnung
        {title(QT_TRANSLATE_NOOP("Library", "Vector analysis")),
         {VectorConst::descriptor(), Value2Vector::descriptor(), Vector2Value::descriptor(), VectorMath::descriptor(),
          VectorScalarVector::descriptor(), VectorScalar::descriptor()}},
        //: Anzeigen
        {title(QT_TRANSLATE_NOOP("Library", "Display")), {Scope::descriptor(), VectorView::descriptor()}},
        {title(QT_TRANSLATE_NOOP("Library", "Image processing")), imagePaletteTypes()},
        //: Generatoren
        {title(QT_TRANSLATE_NOOP("Library", "Generators")),
         {Siggen::descriptor(), Const::descriptor(), Time::descriptor()}},
        //: Filter
        {title(QT_TRANSLATE_NOOP("Library", "Filter")), {Smooth::descriptor()}},
        {title(QT_TRANSLATE_NOOP("Library", "Tesvaron Hardware")), cameraPaletteTypes() + hardwarePaletteTypes()},
        {title(QT_TRANSLATE_NOOP("Library", "Navigation")), navigationPaletteTypes()},
        {title(QT_TRANSLATE_NOOP("Library", "Input devices")), inputDevicePaletteTypes() << Slider::descriptor()},
        {title(QT_TRANSLATE_NOOP("Library", "Data exchange")),
         QList<NodeDescriptor>{ValueWriter::descriptor(), ValueReader::descriptor(), GlobalVariable_In::descriptor(),
                               GlobalVariable_Out::descriptor()}
             + opcPaletteTypes()},
        {title(QT_TRANSLATE_NOOP("Library", "Sequence control")),
         {Exit::descriptor(), Start::descriptor(), Sync::descriptor()}},
    };
}

NodeDescriptor programBlockType()
{
    return StateBlock::descriptor();
}
