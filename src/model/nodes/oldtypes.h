#pragma once

// The type to build for a stored (main type, sub-type): the retired logic block 39 was split into
// the gate blocks 48 to 50.
void findOldType(int mainType, int subType, int* newMainType, int* newSubType);
