#pragma once

// Counts the program's heap allocations (operator new) between start and stop.
namespace allocationcounter {

void start();
// The allocations since start.
long stop();

}  // namespace allocationcounter
