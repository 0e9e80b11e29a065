#pragma once
// The end of a run without a window.  Its work is done by then (the PDF committed, the job
// handed to CUPS, the report written): what is left in memory goes with the process, so the
// process ends at once instead of taking its nearly seventy libraries down one by one (Qt,
// fontconfig, CUPS with its TLS, Kerberos and Avahi libraries) and freeing its heap, which is a
// few milliseconds of a small file's whole run.  What standard output still holds is written
// first, and a failure to write it is the run's failure.

// Ends the process with `status`, or with 1 when standard output cannot be written.  Built with
// AddressSanitizer it returns that status instead, for the process's normal end: the leak check
// is made after the objects' teardown.
int EndRunWithoutWindow(int status);
