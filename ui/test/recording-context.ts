// A stand-in 2D context for tests: it records each filled or stroked shape with its path and
// the drawing state at that moment, so a test can check what reached the canvas. A gradient is
// recorded as it lands on the canvas: through the transform in force when the shape is filled.
import type { SpectrumContext } from '../features/spectrum/spectrum-drawing';

export type PathStep =
  | { op: 'moveTo' | 'lineTo'; x: number; y: number }
  | { op: 'arcTo'; x1: number; y1: number; x2: number; y2: number; radius: number }
  | { op: 'arc'; x: number; y: number; radius: number; start: number; end: number }
  | { op: 'closePath' };

export interface RecordedGradient {
  from: [number, number];
  to: [number, number];
  stops: [number, string][];
}

export interface RecordedShape {
  kind: 'fill' | 'stroke';
  style: string | RecordedGradient;
  lineWidth: number;
  lineCap: string;
  lineJoin: string;
  path: PathStep[];
}

export interface RecordingContext {
  ctx: SpectrumContext;
  shapes: RecordedShape[];
  clears: number[][];
}

export function createRecordingContext(): RecordingContext {
  const shapes: RecordedShape[] = [];
  const clears: number[][] = [];
  let path: PathStep[] = [];

  // a, b, c, d, e, f as in setTransform; paths here are always laid down untransformed.
  let transform = [1, 0, 0, 1, 0, 0];
  const place = ([x, y]: [number, number]): [number, number] => {
    const [a, b, c, d, e, f] = transform;
    return [a * x + c * y + e, b * x + d * y + f];
  };
  const placed = (style: unknown) => {
    if (typeof style !== 'object' || style === null) return style;
    const gradient = style as RecordedGradient;
    return { from: place(gradient.from), to: place(gradient.to), stops: gradient.stops };
  };

  const state = {
    fillStyle: '#000000' as unknown,
    strokeStyle: '#000000' as unknown,
    lineWidth: 1,
    lineCap: 'butt' as CanvasLineCap,
    lineJoin: 'miter' as CanvasLineJoin,
  };

  const record = (kind: RecordedShape['kind']) => {
    shapes.push({
      kind,
      style: placed(
        kind === 'fill' ? state.fillStyle : state.strokeStyle,
      ) as RecordedShape['style'],
      lineWidth: state.lineWidth,
      lineCap: state.lineCap,
      lineJoin: state.lineJoin,
      path: [...path],
    });
  };

  const ctx = Object.assign(state, {
    clearRect: (x: number, y: number, w: number, h: number) => void clears.push([x, y, w, h]),
    beginPath: () => void (path = []),
    moveTo: (x: number, y: number) => void path.push({ op: 'moveTo', x, y }),
    lineTo: (x: number, y: number) => void path.push({ op: 'lineTo', x, y }),
    arcTo: (x1: number, y1: number, x2: number, y2: number, radius: number) =>
      void path.push({ op: 'arcTo', x1, y1, x2, y2, radius }),
    arc: (x: number, y: number, radius: number, start: number, end: number) =>
      void path.push({ op: 'arc', x, y, radius, start, end }),
    closePath: () => void path.push({ op: 'closePath' }),
    fill: () => record('fill'),
    setTransform: (a: number, b: number, c: number, d: number, e: number, f: number) =>
      void (transform = [a, b, c, d, e, f]),
    stroke: () => record('stroke'),
    createLinearGradient: (x0: number, y0: number, x1: number, y1: number) => {
      const gradient: RecordedGradient & CanvasGradient = {
        from: [x0, y0],
        to: [x1, y1],
        stops: [],
        addColorStop(offset: number, colour: string) {
          gradient.stops.push([offset, colour]);
        },
      };
      return gradient;
    },
  });

  return { ctx: ctx as unknown as SpectrumContext, shapes, clears };
}

// Every y coordinate a path passes through or bends towards.
export function pathYs(path: PathStep[]): number[] {
  return path.flatMap((step) => {
    switch (step.op) {
      case 'moveTo':
      case 'lineTo':
        return [step.y];
      case 'arcTo':
        return [step.y1, step.y2];
      case 'arc':
        return [step.y - step.radius, step.y + step.radius];
      default:
        return [];
    }
  });
}
