import { afterEach, describe, expect, it } from 'vitest';
import { applyFontServiceSheetWhenLoaded } from './font-service-sheet';

function addServiceLink({ loaded }: { loaded: boolean }): HTMLLinkElement {
  const link = document.createElement('link');
  link.id = 'font-service-sheet';
  link.rel = 'stylesheet';
  link.media = 'print';
  if (loaded) Object.defineProperty(link, 'sheet', { value: {} });
  document.head.append(link);
  return link;
}

describe('applyFontServiceSheetWhenLoaded', () => {
  afterEach(() => document.getElementById('font-service-sheet')?.remove());

  it('switches a sheet that arrived before the script to all media at once', () => {
    const link = addServiceLink({ loaded: true });
    applyFontServiceSheetWhenLoaded();
    expect(link.media).toBe('all');
  });

  it('switches a sheet still on its way when it arrives, and one that fails never', () => {
    const arriving = addServiceLink({ loaded: false });
    applyFontServiceSheetWhenLoaded();
    expect(arriving.media).toBe('print');
    arriving.dispatchEvent(new Event('error'));
    expect(arriving.media).toBe('print');
    arriving.dispatchEvent(new Event('load'));
    expect(arriving.media).toBe('all');
  });
});
