#include "functionblocks.h"

#include "abs.h"
#include "basicmath.h"
#include "basicmath2.h"
#include "compare.h"
#include "const.h"
#include "exit.h"

void registerFunctionBlocks()
{
    Const::descriptor();
    Exit::descriptor();
    BasicMath::descriptor();
    Compare::descriptor();
    BasicMath2::descriptor();
    Abs::descriptor();
}
