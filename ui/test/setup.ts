import { cleanup } from '@testing-library/react';
import { options } from 'preact';
import { afterEach } from 'vitest';

// Without test globals Testing Library cannot unmount by itself between tests.
afterEach(cleanup);

// Preact runs a render's effects after the next frame, with a 100 ms timer as a fallback that
// calls cancelAnimationFrame; one still pending when a test file's environment is torn down
// then throws there. A plain task does the same work and needs nothing of the environment.
options.requestAnimationFrame = (flushEffects) => setTimeout(flushEffects);
