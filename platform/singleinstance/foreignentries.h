#pragma once

// Clearing a directory of ours that was open to other users: whatever they put there while it was
// open has to go before we use it.
namespace ForeignEntries {

// Removes from the directory open as directoryFd every entry that belongs to another user; such a
// directory goes with all it holds. Links are removed, never followed, and nothing outside the
// directory is touched. False when an entry could not be removed.
bool remove(int directoryFd);

} // namespace ForeignEntries
