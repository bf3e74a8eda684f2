import type { ReactNode } from 'react';

export function SectionHeading({
  children,
  className = 'mb-3',
}: {
  children: ReactNode;
  className?: string;
}) {
  return (
    <h2
      className={`text-xs font-semibold uppercase tracking-[0.1em] text-[var(--text-tertiary)] ${className}`}
    >
      {children}
    </h2>
  );
}
