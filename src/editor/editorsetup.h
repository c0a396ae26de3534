#pragma once

// Hands the program model the editor's parts: the undo history of every sheet and the view of
// every function-block program. Call once at start-up, before any sheet is made.
void installEditor();
