import { act, cleanup } from '@testing-library/preact';
import { options } from 'preact';
import { afterEach } from 'vitest';

// Without test globals Testing Library cannot unmount by itself between tests. Inside act: Preact
// runs the effects' cleanups of an unmounted tree later, and they belong to the test that ends.
afterEach(() => act(cleanup));

// Preact runs a render's effects after the next frame, with a 100 ms timer as a fallback that
// calls cancelAnimationFrame; one still pending when a test file's environment is torn down
// then throws there. A plain task does the same work and needs nothing of the environment.
options.requestAnimationFrame = (flushEffects) => setTimeout(flushEffects);
