import { act, fireEvent, render, screen, waitFor } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CsvSaveOutcome, ElectronAPI } from '../../core/host/bridge';
import type { HeardItem } from '../../core/listening-log/heard-item';
import { heardPageSize, useListeningLogStore } from '../../core/listening-log/listening-log-store';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { HistoryPage } from './HistoryPage';

const heard = (title: string, artist: string, heardAt: number): HeardItem => ({
  title,
  artist,
  heardAt,
  artUrl: '',
});

/**
 * A host whose log is `items` (newest first), listed a page at a time, added to and cleared by its
 * commands; its CSV save answers `saved`.
 */
function hostWithLog(items: HeardItem[], saved: Promise<CsvSaveOutcome> = never) {
  let log = items;
  const host = {
    saveListeningLogCsv: vi.fn(() => saved),
    listHeardPage: vi.fn(async (before: number | null, limit: number) => {
      const older = log.filter((item) => before === null || item.heardAt < before);
      return { items: older.slice(0, limit), more: older.length > limit };
    }),
    addHeardItem: vi.fn(async (item: HeardItem) => {
      log = [item, ...log];
      return item;
    }),
    clearListeningLog: vi.fn(async () => {
      log = [];
      return true;
    }),
  };
  window.electronAPI = host as unknown as ElectronAPI;
  return host;
}

const never = new Promise<CsvSaveOutcome>(() => {});

const rowTitles = () =>
  screen.queryAllByRole('listitem').map((row) => row.querySelector('p')?.textContent);

async function openHeardHere() {
  render(<HistoryPage />);
  fireEvent.click(screen.getByRole('tab', { name: 'Heard here' }));
  await waitFor(() => expect(screen.queryByLabelText('Heard here')).not.toBeNull());
}

const log = [
  heard('Evening talk', 'Ven. Ananda', new Date(2026, 11, 16, 20, 0).getTime()),
  heard('Metta chant', 'Hermitage monks', new Date(2026, 11, 15, 6, 0).getTime()),
];

const initialLog = useListeningLogStore.getState();
const initialPlayback = usePlaybackStore.getState();
beforeEach(() => {
  useListeningLogStore.setState(initialLog, true);
  usePlaybackStore.setState({ fetchNowPlaying: vi.fn(async () => {}) });
});
afterEach(() => {
  delete window.electronAPI;
  usePlaybackStore.setState(initialPlayback, true);
});

describe('the Heard here tab', () => {
  it('lists the log newest first, one section per day, and narrows it by the search', async () => {
    hostWithLog(log);
    await openHeardHere();
    expect(rowTitles()).toEqual(['Evening talk', 'Metta chant']);
    expect(screen.getAllByRole('heading', { level: 2 })).toHaveLength(2);

    fireEvent.input(screen.getByLabelText('Search title or artist'), {
      target: { value: 'hermitage' },
    });
    expect(rowTitles()).toEqual(['Metta chant']);
  });

  describe('a log longer than a page', () => {
    const long = Array.from({ length: heardPageSize + 5 }, (_, index) =>
      heard(`Talk ${index}`, 'Ven. Test', new Date(2026, 11, 16, 20, 0).getTime() - index * 60_000),
    );

    it('lists the next page once the rows are scrolled to their end', async () => {
      hostWithLog(long);
      await openHeardHere();
      expect(rowTitles()).toHaveLength(heardPageSize);
      fireEvent.scroll(screen.getByLabelText('Heard here'));
      await waitFor(() => expect(rowTitles()).toHaveLength(heardPageSize + 5));
      expect(rowTitles().at(-1)).toBe(`Talk ${heardPageSize + 4}`);
    });

    it('lists every page for a search', async () => {
      hostWithLog(long);
      await openHeardHere();
      fireEvent.input(screen.getByLabelText('Search title or artist'), {
        target: { value: `talk ${heardPageSize + 4}` },
      });
      await waitFor(() => expect(rowTitles()).toEqual([`Talk ${heardPageSize + 4}`]));
    });
  });

  it('shows an item heard while it is open without listing the log again', async () => {
    const host = hostWithLog(log);
    await openHeardHere();
    expect(host.listHeardPage).toHaveBeenCalledTimes(1);
    await act(() =>
      useListeningLogStore
        .getState()
        .add(heard('Pirith', 'Ven. Test', new Date(2026, 11, 16, 21, 0).getTime())),
    );
    expect(rowTitles()).toEqual(['Pirith', 'Evening talk', 'Metta chant']);
    expect(host.listHeardPage).toHaveBeenCalledTimes(1);
  });

  it('copies "title — artist" of a row', async () => {
    hostWithLog(log);
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    await openHeardHere();
    fireEvent.click(screen.getByRole('button', { name: 'Copy “Metta chant — Hermitage monks”' }));
    expect(writeText).toHaveBeenCalledWith('Metta chant — Hermitage monks');
  });

  it('clears the log only once the listener confirms', async () => {
    const host = hostWithLog(log);
    await openHeardHere();
    const clearLog = screen.getByRole('button', { name: 'Clear listening log' });

    fireEvent.click(clearLog);
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(host.clearListeningLog).not.toHaveBeenCalled();
    expect(rowTitles()).toHaveLength(2);

    fireEvent.click(clearLog);
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    });
    await waitFor(() => expect(rowTitles()).toEqual([]));
    expect(host.clearListeningLog).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('saves as CSV once at a time, and cannot while the log is empty', async () => {
    const host = hostWithLog(log);
    await openHeardHere();
    const save = screen.getByRole('button', { name: 'Save as CSV…' });
    act(() => {
      fireEvent.click(save);
    });
    expect(host.saveListeningLogCsv).toHaveBeenCalledTimes(1);
    expect(save).toHaveProperty('disabled', true);
    fireEvent.click(save);
    expect(host.saveListeningLogCsv).toHaveBeenCalledTimes(1);

    hostWithLog([]);
    await act(() => useListeningLogStore.getState().reload());
    expect(save).toHaveProperty('disabled', true);
  });

  it.each<[string, CsvSaveOutcome, string | null]>([
    ['saved', { status: 'saved' }, 'Saved the listening log.'],
    ['cancelled', { status: 'cancelled' }, null],
    [
      'failed',
      { status: 'failed', reason: 'Permission denied' },
      'Could not save the listening log: Permission denied',
    ],
  ])('tells how the save ended: %s', async (_case, outcome, told) => {
    hostWithLog(log, Promise.resolve(outcome));
    await openHeardHere();
    const save = screen.getByRole('button', { name: 'Save as CSV…' });
    await act(async () => {
      fireEvent.click(save);
    });
    await waitFor(() => expect(save).toHaveProperty('disabled', false));
    expect(screen.queryByRole('status')?.textContent ?? null).toBe(told);
  });
});
