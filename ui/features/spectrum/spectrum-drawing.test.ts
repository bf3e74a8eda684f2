import { describe, expect, it, vi } from 'vitest';
import {
  createRecordingContext,
  pathYs,
  type RecordedGradient,
  type RecordedShape,
} from '../../test/recording-context';
import { drawMiniSpectrumFrame, drawSpectrumFrame, type Spectrum } from './spectrum-drawing';
import { fromStorage } from '../../core/preferences/preference-values';

function spectrumWith(values: Record<number, number> = {}, length = 128): Uint8Array {
  const spectrum = new Uint8Array(length);
  for (const [index, value] of Object.entries(values)) spectrum[Number(index)] = value;
  return spectrum;
}

function drawMain(
  spectrum: Spectrum | null,
  { width = 1000, height = 200, isPlaying = true, style = 'bars', now = 0 } = {},
) {
  const recording = createRecordingContext();
  const readSpectrum = vi.fn(() => spectrum);
  drawSpectrumFrame(
    recording.ctx,
    { width, height, isPlaying, style: fromStorage(style), readSpectrum },
    now,
  );
  return { ...recording, readSpectrum };
}

function drawMini(spectrum: Spectrum | null, { width = 148, height = 26, isPlaying = true } = {}) {
  const recording = createRecordingContext();
  drawMiniSpectrumFrame(recording.ctx, width, height, isPlaying, spectrum);
  return recording;
}

const gradientOf = (shape: RecordedShape) => shape.style as RecordedGradient;

// The x extent of a bar: its foot runs from (x + width, H) to (x, H).
function footWidth(shape: RecordedShape): number {
  const xs = shape.path.flatMap((step) => (step.op === 'lineTo' ? [step.x] : []));
  return xs[1] - xs[2];
}

function expectMidline(shape: RecordedShape, width: number, height: number) {
  expect(shape.kind).toBe('stroke');
  expect(shape.path).toEqual([
    { op: 'moveTo', x: 0, y: height / 2 },
    { op: 'lineTo', x: width, y: height / 2 },
  ]);
}

describe('SpectrumVisualizer frame', () => {
  it('clears the canvas and draws only the faint idle line when not playing, without reading the spectrum', () => {
    const { shapes, clears, readSpectrum } = drawMain(spectrumWith({ 3: 200 }), {
      isPlaying: false,
    });
    expect(clears).toEqual([[0, 0, 1000, 200]]);
    expect(shapes).toHaveLength(1);
    expectMidline(shapes[0], 1000, 200);
    expect(shapes[0]).toMatchObject({ style: 'rgba(196, 94, 26, 0.15)', lineWidth: 1 });
    expect(readSpectrum).not.toHaveBeenCalled();
  });

  it.each([
    [0, 'rgba(196, 94, 26, 0.55)'],
    [-250 * Math.PI, 'rgba(196, 94, 26, 0.4)'],
    [250 * Math.PI, 'rgba(196, 94, 26, 0.7)'],
  ])(
    'pulses the waiting line while the spectrum is not there yet (t = %f ms: %s)',
    (now, colour) => {
      const { shapes } = drawMain(null, { now });
      expect(shapes).toHaveLength(1);
      expectMidline(shapes[0], 1000, 200);
      expect(shapes[0]).toMatchObject({ style: colour, lineWidth: 2 });
    },
  );

  it.each(['bars', 'waveform', 'spiral', ''])(
    'style "%s" draws one gradient bar per value',
    (style) => {
      const { shapes } = drawMain(spectrumWith({ 0: 100 }), { style });
      expect(shapes).toHaveLength(128);
      expect(
        shapes.every((shape) => shape.kind === 'fill' && typeof shape.style === 'object'),
      ).toBe(true);
    },
  );

  it('lets a bar of 255 reach the top, its gradient running from its top to the foot', () => {
    const { shapes } = drawMain(spectrumWith({ 5: 255 }));
    expect(Math.min(...pathYs(shapes[5].path))).toBe(0);
    expect(gradientOf(shapes[5])).toMatchObject({ from: [0, 0], to: [0, 200] });
    expect(Math.min(...pathYs(shapes[6].path))).toBe(200);
  });

  it('draws nothing inside the canvas for a silent spectrum', () => {
    const { shapes } = drawMain(spectrumWith());
    expect(shapes).toHaveLength(128);
    expect(shapes.every((shape) => pathYs(shape.path).every((y) => y >= 200))).toBe(true);
  });

  it.each([
    [180, 0.5, 180 / 128],
    [1000, 1000 / 128 - 1, 1000 / 128],
  ])('in %i px gives bars %f px wide in slots of %f px', (width, barWidth, slot) => {
    const { shapes } = drawMain(spectrumWith({ 0: 90, 1: 90 }), { width, height: 36 });
    expect(footWidth(shapes[0])).toBeCloseTo(barWidth, 10);
    expect(shapes[1].path[0]).toMatchObject({ op: 'moveTo', x: slot + 2 });
  });

  it.each([
    [128, 0, 'hsl(0, 100%, 60%)', 'hsl(30, 100%, 45%)'],
    [128, 1, 'hsl(0.46875, 100%, 60%)', 'hsl(30.46875, 100%, 45%)'],
    [128, 127, 'hsl(59.53125, 100%, 60%)', 'hsl(89.53125, 100%, 45%)'],
    [7, 1, 'hsl(8.571428571428571, 100%, 60%)', 'hsl(38.57142857142857, 100%, 45%)'],
  ])('with %i values colours bar %i from %s to %s', (length, index, top, foot) => {
    const { shapes } = drawMain(spectrumWith({ [index]: 50 }, length));
    expect(gradientOf(shapes[index]).stops).toEqual([
      [0, top],
      [1, foot],
    ]);
  });

  it('"smooth" strokes one polyline through every second value, closed at the floor', () => {
    const { shapes } = drawMain(spectrumWith({ 2: 255, 3: 255, 127: 255 }), { style: 'smooth' });
    expect(shapes).toHaveLength(1);
    const [curve] = shapes;
    expect(curve).toMatchObject({
      kind: 'stroke',
      style: 'rgba(212, 168, 83, 0.8)',
      lineWidth: 3,
      lineCap: 'round',
      lineJoin: 'round',
    });
    expect(curve.path).toHaveLength(66);
    expect(curve.path.slice(0, 4)).toEqual([
      { op: 'moveTo', x: 0, y: 200 },
      { op: 'lineTo', x: 0, y: 200 },
      { op: 'lineTo', x: 15.625, y: 0 },
      { op: 'lineTo', x: 31.25, y: 200 },
    ]);
    expect(curve.path.at(-1)).toEqual({ op: 'lineTo', x: 1000, y: 200 });
  });

  it('"circles" places 32 rainbow dots that move out and grow with loudness', () => {
    const { shapes } = drawMain(spectrumWith({ 0: 255, 1: 255, 32: 255 }), {
      width: 200,
      height: 100,
      style: 'circles',
    });
    expect(shapes).toHaveLength(32);
    const dot = (index: number) => shapes[index].path[0];
    expect(dot(0)).toEqual({ op: 'arc', x: 130, y: 50, radius: 7, start: 0, end: 2 * Math.PI });
    expect(dot(1)).toMatchObject({ x: 100, y: 50, radius: 3 });
    expect(dot(8)).toMatchObject({ x: expect.closeTo(100, 10), y: 80, radius: 7 });
    expect(shapes.slice(0, 2).map((shape) => shape.style)).toEqual([
      'hsl(0, 100%, 50%)',
      'hsl(11.25, 100%, 50%)',
    ]);
  });
});

describe('MiniSpectrum frame', () => {
  it.each([
    ['not playing', false, spectrumWith({ 0: 200 })],
    ['no spectrum yet', true, null],
    ['a silent spectrum', true, spectrumWith()],
  ])('draws the idle line for %s', (_case, isPlaying, spectrum) => {
    const { shapes, clears } = drawMini(spectrum, { isPlaying });
    expect(clears).toEqual([[0, 0, 148, 26]]);
    expect(shapes).toHaveLength(1);
    expectMidline(shapes[0], 148, 26);
    expect(shapes[0]).toMatchObject({ style: 'rgba(196, 94, 26, 0.25)', lineWidth: 1 });
  });

  it('keeps every playing bar at least 1 px high, with a flat top and a closed path', () => {
    const { shapes } = drawMini(spectrumWith({ 0: 255 }));
    expect(shapes).toHaveLength(128);
    expect(shapes[0].path[0]).toEqual({ op: 'moveTo', x: 1, y: 0 });
    expect(shapes[1].path[0]).toEqual({ op: 'moveTo', x: 148 / 128 + 1, y: 25 });
    expect(shapes[1].path.at(-1)).toEqual({ op: 'closePath' });
    expect(gradientOf(shapes[1])).toMatchObject({ from: [0, 25], to: [0, 26] });
    expect(footWidth(shapes[1])).toBeCloseTo(0.5, 10);
  });

  it.each([
    [128, 1, 'hsla(0.4296875, 100%, 65%, 0.9)', 'hsla(25.4296875, 100%, 40%, 0.5)'],
    [3, 1, 'hsla(18.333333333333332, 100%, 65%, 0.9)', 'hsla(43.33333333333333, 100%, 40%, 0.5)'],
  ])('with %i values colours bar %i from %s to %s', (length, index, top, foot) => {
    const { shapes } = drawMini(spectrumWith({ [index]: 50 }, length));
    expect(gradientOf(shapes[index]).stops).toEqual([
      [0, top],
      [1, foot],
    ]);
  });
});
