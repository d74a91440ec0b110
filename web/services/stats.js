// Counters the page keeps about itself; tests and the benchmark read them.
export const stats = { frames: 0, soundRequests: 0, soundStarts: 0, shares: 0, lastShare: null, opened: [] };
