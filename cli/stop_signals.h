#pragma once

namespace korvane {

// Catches SIGINT, SIGTERM and SIGHUP, each unless it was ignored at start
// (as under nohup): the first one received is kept, and a wait for input
// ends. The program then stops where it chooses to, never inside a write.
void CatchStopSignals();

// The first stop signal received, 0 while none was.
int StopSignalReceived();

// Waits until the descriptor has input (or its end, or an error) to read, or
// a stop signal arrives. A signal that comes just before the wait is not
// lost: it ends the wait too. False when a stop signal was received.
bool WaitForInput(int fd);

}  // namespace korvane
