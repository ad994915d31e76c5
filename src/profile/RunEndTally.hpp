#pragma once

// The end of a run as the counters of deeds see it: one more victory or one
// more defeat, then every lifetime and daily counter is stored at once. Saving
// here (and not only when the application is paused or quits) keeps a run's
// deeds when the process is killed or crashes after the result popup opened.
void CountRunEnd(bool victory);
