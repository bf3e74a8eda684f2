import { Component, type ErrorInfo, type ReactNode } from 'react';

const partFailedText = 'This part could not be shown.';

interface PartBoundaryProps {
  /** Names the part in the log line. */
  part: string;
  children: ReactNode;
  /** Extra classes for the line that stands in for the part. */
  className?: string;
}

/**
 * One part of the window that may fail on its own: an exception while it is drawn leaves one line
 * in its place, and the title bar, the other parts and the sound go on. The player's document
 * (and so its cleanup) is never taken down by a view.
 */
export class PartBoundary extends Component<PartBoundaryProps, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    // The component stack is known only where the runtime keeps one.
    console.error(
      `[View] ${this.props.part} could not be shown:`,
      error,
      info?.componentStack ?? '',
    );
  }

  render() {
    if (!this.state.failed) return this.props.children;
    return (
      <p
        role="alert"
        className={`px-4 py-3 text-sm text-[var(--text-tertiary)] ${this.props.className ?? ''}`}
      >
        {partFailedText}
      </p>
    );
  }
}
