#pragma once
// How many read errors were posted so far: a reader whose part failed
// without saying why adds a message of its own.

unsigned long soReadErrorCount();
