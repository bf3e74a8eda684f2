import type { Stored, VisualizerStyle } from '../../core/preferences/preference-values';
import { saffron } from '../../styles/accent';

// Pure drawing of the byte spectrum (values 0..255, low frequencies first) onto a 2D context.
// These run every animation frame: they read the spectrum in place and allocate nothing (the
// colour texts are built once per spectrum length, the bars' gradients once per context).

export type SpectrumContext = Pick<
  CanvasRenderingContext2D,
  | 'clearRect'
  | 'beginPath'
  | 'moveTo'
  | 'lineTo'
  | 'arcTo'
  | 'arc'
  | 'closePath'
  | 'fill'
  | 'stroke'
  | 'createLinearGradient'
  | 'setTransform'
  | 'fillStyle'
  | 'strokeStyle'
  | 'lineWidth'
  | 'lineCap'
  | 'lineJoin'
>;

export type Spectrum = ArrayLike<number>;

export interface SpectrumFrame {
  width: number;
  height: number;
  isPlaying: boolean;
  style: Stored<VisualizerStyle>;
  readSpectrum: () => Spectrum | null;
}

interface StopColours {
  top: string[];
  foot: string[];
}

function cachedByLength<T>(build: (length: number) => T): (length: number) => T {
  const cache = new Map<number, T>();
  return (length) => {
    let value = cache.get(length);
    if (value === undefined) {
      value = build(length);
      cache.set(length, value);
    }
    return value;
  };
}

// Red at the low end through orange to yellow at the high end, each bar darker at its foot.
const barColours = cachedByLength<StopColours>((length) => {
  const top: string[] = [];
  const foot: string[] = [];
  for (let i = 0; i < length; i++) {
    const hue = (i / length) * 60;
    top.push(`hsl(${hue}, 100%, 60%)`);
    foot.push(`hsl(${(hue + 30) % 360}, 100%, 45%)`);
  }
  return { top, foot };
});

const miniBarColours = cachedByLength<StopColours>((length) => {
  const top: string[] = [];
  const foot: string[] = [];
  for (let c = 0; c < length; c++) {
    const hue = (c / length) * 55;
    top.push(`hsla(${hue}, 100%, 65%, 0.9)`);
    foot.push(`hsla(${hue + 25}, 100%, 40%, 0.5)`);
  }
  return { top, foot };
});

const dotColours = cachedByLength((dots) => {
  const colours: string[] = [];
  for (let p = 0; p < dots; p++) colours.push(`hsl(${(p / dots) * 360}, 100%, 50%)`);
  return colours;
});

function strokeMidline(
  ctx: SpectrumContext,
  width: number,
  height: number,
  colour: string,
  lineWidth: number,
) {
  ctx.strokeStyle = colour;
  ctx.lineWidth = lineWidth;
  ctx.beginPath();
  ctx.moveTo(0, height / 2);
  ctx.lineTo(width, height / 2);
  ctx.stroke();
}

// Each bar's gradient runs from the bar's top to its foot. It is made once, from 0 to 1, and
// stretched onto the bar by the transform at fill time; the bar's path is laid down before
// that, so only the gradient is stretched.
const unitGradients = new WeakMap<SpectrumContext, Map<StopColours, CanvasGradient[]>>();

function unitGradientsFor(ctx: SpectrumContext, colours: StopColours): CanvasGradient[] {
  let byColours = unitGradients.get(ctx);
  if (!byColours) unitGradients.set(ctx, (byColours = new Map()));
  let gradients = byColours.get(colours);
  if (!gradients) {
    gradients = colours.top.map((top, i) => {
      const gradient = ctx.createLinearGradient(0, 0, 0, 1);
      gradient.addColorStop(0, top);
      gradient.addColorStop(1, colours.foot[i]);
      return gradient;
    });
    byColours.set(colours, gradients);
  }
  return gradients;
}

function fillStretched(
  ctx: SpectrumContext,
  gradient: CanvasGradient,
  top: number,
  bottom: number,
) {
  ctx.fillStyle = gradient;
  ctx.setTransform(1, 0, 0, bottom - top, 0, top);
  ctx.fill();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
}

// Pulses between 0.4 and 0.7 opacity (about 3.1 s a cycle) while playback waits for its first spectrum.
function drawWaitingLine(ctx: SpectrumContext, width: number, height: number, now: number) {
  const alpha = 0.4 + 0.3 * (0.5 * Math.sin(now / 500) + 0.5);
  strokeMidline(ctx, width, height, saffron(alpha), 2);
}

function drawBars(ctx: SpectrumContext, spectrum: Spectrum, width: number, height: number) {
  const count = spectrum.length;
  const gradients = unitGradientsFor(ctx, barColours(count));
  const slot = width / count;
  const barWidth = Math.max(0.5, slot - 1);
  const r = 2;
  let x = 0;
  for (let i = 0; i < count; i++) {
    const y0 = height - (spectrum[i] / 255) * height;
    ctx.beginPath();
    ctx.moveTo(x + r, y0 + r);
    ctx.lineTo(x + barWidth - r, y0 + r);
    ctx.arcTo(x + barWidth, y0, x + barWidth, y0 + r, r);
    ctx.lineTo(x + barWidth, height);
    ctx.lineTo(x, height);
    ctx.lineTo(x, y0 + r);
    ctx.arcTo(x, y0, x + r, y0, r);
    fillStretched(ctx, gradients[i], y0, height);
    x += slot;
  }
}

// A polyline through every second value (at most 64 points), not a spline.
function drawCurve(ctx: SpectrumContext, spectrum: Spectrum, width: number, height: number) {
  const count = spectrum.length;
  const points = Math.min(count, 64);
  const step = Math.floor(count / points);
  ctx.strokeStyle = 'rgba(212, 168, 83, 0.8)';
  ctx.lineWidth = 3;
  ctx.lineCap = 'round';
  ctx.lineJoin = 'round';
  ctx.beginPath();
  ctx.moveTo(0, height);
  for (let g = 0; g < points; g++) {
    ctx.lineTo((g / points) * width, height - (spectrum[g * step] / 255) * height);
  }
  ctx.lineTo(width, height);
  ctx.stroke();
}

// Up to 32 dots on a rainbow around the centre; louder bands sit further out and are larger.
function drawDots(ctx: SpectrumContext, spectrum: Spectrum, width: number, height: number) {
  const cx = width / 2;
  const cy = height / 2;
  const reach = 0.6 * Math.min(cx, cy);
  const dots = Math.min(spectrum.length, 32);
  const step = Math.floor(spectrum.length / dots);
  const colours = dotColours(dots);
  for (let p = 0; p < dots; p++) {
    const angle = (p / dots) * 2 * Math.PI;
    const magnitude = spectrum[p * step] / 255;
    const distance = reach * magnitude;
    ctx.fillStyle = colours[p];
    ctx.beginPath();
    ctx.arc(
      cx + Math.cos(angle) * distance,
      cy + Math.sin(angle) * distance,
      3 + 4 * magnitude,
      0,
      2 * Math.PI,
    );
    ctx.fill();
  }
}

export function drawSpectrumFrame(ctx: SpectrumContext, frame: SpectrumFrame, now: number) {
  const { width, height } = frame;
  ctx.clearRect(0, 0, width, height);
  if (!frame.isPlaying) {
    strokeMidline(ctx, width, height, saffron(0.15), 1);
    return;
  }
  const spectrum = frame.readSpectrum();
  if (spectrum === null) {
    drawWaitingLine(ctx, width, height, now);
  } else if (frame.style === 'smooth') {
    drawCurve(ctx, spectrum, width, height);
  } else if (frame.style === 'circles') {
    drawDots(ctx, spectrum, width, height);
  } else {
    drawBars(ctx, spectrum, width, height);
  }
}

function isSilent(spectrum: Spectrum): boolean {
  for (let i = 0; i < spectrum.length; i++) {
    if (spectrum[i] !== 0) return false;
  }
  return true;
}

/** Whether the mini player's bars show the idle line although a spectrum is at hand. */
export function showsMiniIdleLine(isPlaying: boolean, spectrum: Spectrum): boolean {
  return !isPlaying || isSilent(spectrum);
}

// The mini player's bars: every playing bar at least 1 px high, flat tops, a silent spectrum shows the idle line.
export function drawMiniSpectrumFrame(
  ctx: SpectrumContext,
  width: number,
  height: number,
  isPlaying: boolean,
  spectrum: Spectrum | null,
) {
  ctx.clearRect(0, 0, width, height);
  if (spectrum === null || showsMiniIdleLine(isPlaying, spectrum)) {
    strokeMidline(ctx, width, height, saffron(0.25), 1);
    return;
  }
  const count = spectrum.length;
  const gradients = unitGradientsFor(ctx, miniBarColours(count));
  const slot = width / count;
  const barWidth = Math.max(0.5, slot - 1);
  const r = 1;
  for (let c = 0; c < count; c++) {
    const y0 = height - Math.max(1, (spectrum[c] / 255) * height);
    const x = c * slot;
    ctx.beginPath();
    ctx.moveTo(x + r, y0);
    ctx.lineTo(x + barWidth - r, y0);
    ctx.arcTo(x + barWidth, y0, x + barWidth, y0 + r, r);
    ctx.lineTo(x + barWidth, height);
    ctx.lineTo(x, height);
    ctx.lineTo(x, y0 + r);
    ctx.arcTo(x, y0, x + r, y0, r);
    ctx.closePath();
    fillStretched(ctx, gradients[c], y0, height);
  }
}
