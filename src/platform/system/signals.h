// Termination requests (Ctrl+C in the terminal, a kill, the terminal or SSH
// session closed): the handler only notes the signal; the display's wait
// notices it and reports a close request (platform/present/close_request.h), so the
// program decides how it ends.
#pragma once

namespace minas {

// Installs the handler for SIGINT, SIGTERM and SIGHUP, which is taken as a
// SIGTERM (a signal the parent ignores stays ignored), and ignores SIGPIPE,
// so that a write to a closed pipe fails with EPIPE. A handler that was
// there before (the window library's, which wakes its wait) is still
// called after the signal was noted. Doing it again changes nothing.
void watchTerminationSignals();

// The signal noted since the last call, or 0.
int takeTerminationSignal();

// From now on a termination signal, SIGQUIT included, ends the program at
// once with `exitCode`, and SIGPIPE is ignored: for a report shown in
// another library's modal box, where no wait of the program can notice it.
// Nothing may be held open then.
void endAtOnceOnSignal(int exitCode);

}  // namespace minas
