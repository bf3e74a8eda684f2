import { describe, expect, it } from 'vitest';
import {
  heardAfterMs,
  type Listening,
  observe,
  type Observation,
  type OnAirItem,
} from './heard-watch';

const talk = { title: 'Evening talk', artist: 'Ven. Ananda', artUrl: '' };
const chant = { title: 'Metta chant', artist: 'Monks of the hermitage', artUrl: 'https://art' };

/** Runs the observations in order; answers the titles logged, each with its time heard. */
function logged(observations: Observation[]): Array<[string, number]> {
  let listening: Listening = { kind: 'nothing-on-air' };
  const heard: Array<[string, number]> = [];
  for (const observation of observations) {
    const step = observe(listening, observation);
    listening = step.listening;
    if (step.heard) heard.push([step.heard.item.title, step.heard.heardAt]);
  }
  return heard;
}

const at = (time: number, onAir: OnAirItem | null = talk, playing = true): Observation => ({
  onAir,
  playing,
  time,
});

describe('an item becomes heard after 30 s of playing', () => {
  it.each<[string, Observation[], Array<[string, number]>]>([
    ['played 30 s on end', [at(1000), at(1000 + heardAfterMs)], [['Evening talk', 1000]]],
    [
      'played 30 s, seen only when the next item comes on',
      [at(0), at(heardAfterMs, chant)],
      [['Evening talk', 0]],
    ],
    ['played 10 s, then another item', [at(0), at(10_000), at(10_000, chant)], []],
    ['on air 30 s but not played', [at(0, talk, false), at(heardAfterMs, talk, false)], []],
    [
      'played 20 s, paused 5 min, played 10 s: heard when first played',
      [at(0), at(20_000, talk, false), at(320_000), at(330_000)],
      [['Evening talk', 0]],
    ],
    [
      'played 20 s, paused, played 9 s more',
      [at(0), at(20_000, talk, false), at(320_000), at(329_000)],
      [],
    ],
    [
      'logged once however long it plays',
      [at(0), at(heardAfterMs), at(2 * heardAfterMs), at(3 * heardAfterMs)],
      [['Evening talk', 0]],
    ],
    [
      'a second item logged after the first',
      [at(0), at(heardAfterMs), at(40_000, chant), at(40_000 + heardAfterMs, chant)],
      [
        ['Evening talk', 0],
        ['Metta chant', 40_000],
      ],
    ],
    [
      'nothing on air in between starts the count again',
      [at(0), at(20_000, null), at(21_000), at(40_000)],
      [],
    ],
    ['a clock set back counts nothing', [at(100_000), at(50_000), at(70_000)], []],
  ])('%s', (_, observations, expected) => {
    expect(logged(observations)).toEqual(expected);
  });
});
