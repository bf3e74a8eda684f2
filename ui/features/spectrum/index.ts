export { MiniSpectrum } from './MiniSpectrum';
export { SpectrumVisualizer } from './SpectrumVisualizer';
