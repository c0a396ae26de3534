// Starts a simulator as a test does, prints its process id and robot port, and waits to be
// killed: a test kills it to see that the simulator does not outlive it.
#include "support/simprocess.h"

#include <cstdio>

#include <unistd.h>

int main()
{
    SimProcess sim;
    if (!sim.running())
        return 1;
    std::printf("%d %u\n", int(sim.pid()), unsigned(sim.port()));
    std::fflush(stdout);
    for (;;)
        ::pause();
}
