#pragma once

// Registers the factory of every function-block type of this library, so that blocks can be
// created by main type (palette drops, project files) before any file is read.
void registerFunctionBlocks();
