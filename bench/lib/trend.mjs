// How fast a figure grows over a long run: the slope of the least-squares line through its
// samples, so that the saw-tooth of garbage collection and buffer churn weighs on it as noise
// and not as growth.

/** points: [{ x, y }]; the slope in y per x, NaN with fewer than two distinct x. */
export function leastSquaresSlope(points) {
  const n = points.length;
  if (n < 2) return NaN;
  const meanX = points.reduce((sum, p) => sum + p.x, 0) / n;
  const meanY = points.reduce((sum, p) => sum + p.y, 0) / n;
  let covariance = 0;
  let variance = 0;
  for (const { x, y } of points) {
    covariance += (x - meanX) * (y - meanY);
    variance += (x - meanX) ** 2;
  }
  return variance > 0 ? covariance / variance : NaN;
}
