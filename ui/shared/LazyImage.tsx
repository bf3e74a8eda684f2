import { type CSSProperties, useEffect, useRef, useState } from 'react';

interface LazyImageProps {
  src: string;
  alt: string;
  className?: string;
  style?: CSSProperties;
}

/** Starts loading a little before the image scrolls into view. */
const PRELOAD_MARGIN = '100px';

/** An image that fetches its picture only when it comes near the screen, then fades in. */
export function LazyImage({ src, alt, className, style }: LazyImageProps) {
  const imageRef = useRef<HTMLImageElement>(null);
  const [requestedSrc, setRequestedSrc] = useState<string>();
  const [settled, setSettled] = useState<'loaded' | 'failed'>();

  useEffect(() => {
    const image = imageRef.current;
    if (!image) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (!entries.some((entry) => entry.isIntersecting)) return;
        setRequestedSrc(src);
        observer.disconnect();
      },
      { rootMargin: PRELOAD_MARGIN },
    );
    observer.observe(image);
    return () => observer.disconnect();
  }, [src]);

  // A picture that fails hides itself, engine glyph and alternative text alike, and leaves the
  // placeholder behind it in view.
  const failed = settled === 'failed';

  return (
    <img
      ref={imageRef}
      src={requestedSrc}
      alt={alt}
      className={className}
      style={{
        ...style,
        opacity: settled === 'loaded' ? 1 : 0,
        visibility: failed ? 'hidden' : undefined,
        transition: 'opacity 0.4s ease',
      }}
      onLoad={() => setSettled('loaded')}
      onError={() => setSettled('failed')}
    />
  );
}
