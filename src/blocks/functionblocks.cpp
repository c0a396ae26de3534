#include "functionblocks.h"

#include "abs.h"
#include "basicmath.h"
#include "basicmath2.h"
#include "compare.h"
#include "const.h"
#include "exit.h"
#include "transferfunction/transferfunction.h"
#include "value2vector.h"
#include "vector2value.h"
#include "vectorconst.h"
#include "vectormath.h"
#include "vectorscalar.h"
#include "vectorscalarvector.h"

void registerFunctionBlocks()
{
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
    TransferFunction::descriptor();
}
