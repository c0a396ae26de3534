#pragma once

// The channel, counted from 0, that a "Select" value picks among 'count' channels (at least 1):
// rounded half away from zero, then held to the first and last channel. A value that is not a
// number picks the first channel; one beyond the integer range the nearer end, since it is clamped
// before it is converted.
unsigned selectedChannel(float select, unsigned count);
