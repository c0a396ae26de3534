/*
 * Turns 39 with sub-type 0 to 2 into 48 to 50 with sub-type 0, so 39/1 becomes 49/0; other pairs
 * pass unchanged.
 */
#include "oldtypes.h"

void findOldType(int mainType, int subType, int* newMainType, int* newSubType)
{
    *newMainType = mainType;
    *newSubType = subType;
    if (mainType == 39 && subType >= 0 && subType <= 2) {
        *newMainType = 48 + subType;
        *newSubType = 0;
    }
}
