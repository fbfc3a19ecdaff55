// Seams of the buffer interface for the tests.
#pragma once

struct TIB_variable;

// Called with a buffer request's channel just before the request is finished and its
// channel destroyed (at the end of the text, on an abort, or when an abort stopped a
// running call), on the thread that finishes it. Does nothing unless a test installs
// an observer; NULL removes it. Install it while no request runs.
using RequestEndObserver = void (*)(int threadId, const TIB_variable* channel);
void SetRequestEndObserver(RequestEndObserver observer);
