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
  const [settled, setSettled] = useState(false);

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

  // A picture that fails still turns opaque, so its alternative text shows instead of a hole.
  const settle = () => setSettled(true);

  return (
    <img
      ref={imageRef}
      src={requestedSrc}
      alt={alt}
      className={className}
      style={{ ...style, opacity: settled ? 1 : 0, transition: 'opacity 0.4s ease' }}
      onLoad={settle}
      onError={settle}
    />
  );
}
