/*
 * Calls the static descriptor() of the listed block classes one after another and drops what they
 * return. Blocks such as LogicInv keep the descriptor in a function-local static, so the first
 * call builds it and later calls only hand it out, however often one is asked for. Their
 * constructors use the same descriptor(), adding the subtype number to it.
 */
#include "functionblocks.h"

#include "abs.h"
#include "basicmath.h"
#include "basicmath2.h"
#include "compare.h"
#include "const.h"
#include "counter.h"
#include "exit.h"
#include "globalvariable_in.h"
#include "globalvariable_out.h"
#include "logicinv.h"
#include "logo2to1_0.h"
#include "logo3to1.h"
#include "logo4to1_0.h"
#include "logo4to1_1.h"
#include "slider.h"
#include "scope/scope.h"
#include "siggen.h"
#include "smooth.h"
#include "time.h"
#include "transferfunction/transferfunction.h"
#include "value2vector.h"
#include "valuedemultiplexer.h"
#include "valuemultiplexer.h"
#include "valuereader.h"
#include "valuewriter.h"
#include "vector2value.h"
#include "vectorconst.h"
#include "vectormath.h"
#include "vectorscalar.h"
#include "vectorscalarvector.h"
#include "vectorview.h"

void registerFunctionBlocks()
{
    // The calls are made for what the first run does, not for the result. A block class without a
    // line here has its descriptor built only when something else asks for it.
    Const::descriptor();
    Exit::descriptor();
    BasicMath::descriptor();
    Compare::descriptor();
    BasicMath2::descriptor();
    Abs::descriptor();
    VectorConst::descriptor();
    Value2Vector::descriptor();
    Vector2Value::descriptor();
    VectorMath::descriptor();
    VectorScalarVector::descriptor();
    VectorScalar::descriptor();
    VectorView::descriptor();
    TransferFunction::descriptor();
    Counter::descriptor();
    Time::descriptor();
    Logo4to1_1::descriptor();
    Logo4to1_0::descriptor();
    Logo2to1_0::descriptor();
    Logo3to1::descriptor();
    LogicInv::descriptor();
    ValueMultiplexer::descriptor();
    ValueDemultiplexer::descriptor();
    Smooth::descriptor();
    Slider::descriptor();
    ValueWriter::descriptor();
    ValueReader::descriptor();
    GlobalVariable_In::descriptor();
    GlobalVariable_Out::descriptor();
    Siggen::descriptor();
    Scope::descriptor();
}
