import { ChevronLeft, ChevronRight, ExternalLink } from 'lucide-preact';
import { useEffect, useState } from 'react';
import type { CarouselItem } from './carousel-items';
import { artworkGradient } from '../../shared/ArtworkTile';
import { keysByIdentity } from '../../shared/keys-by-identity';
import { LazyImage } from '../../shared/LazyImage';
import { PauseToggle } from '../../shared/PauseToggle';

const ROTATION_MS = 5000;

const slideIdentity = (item: CarouselItem) =>
  `${item.imageUrl}\u0000${item.title}\u0000${item.subtitle}`;

// The arrows tint the slide without blurring it: a backdrop blur here made every frame of the
// window several times dearer to compose, which took a playing spectrum down to a dozen frames
// a second on a machine without graphics acceleration.
const ARROW_CLASS =
  'group absolute top-1/2 flex h-7 w-7 -translate-y-1/2 items-center justify-center rounded-full bg-black/40 hover:bg-black/60';

function focusedByKeyboard(element: Element): boolean {
  try {
    return element.matches(':focus-visible');
  } catch {
    // An engine that does not know the selector: any focus holds the slides.
    return true;
  }
}

export function HomeCarousel({ items }: { items: CarouselItem[] }) {
  const [position, setPosition] = useState(0);
  // Held still by its pause button until pressed again, and while the pointer is over it or it
  // holds the focus.
  const [pausedByUser, setPausedByUser] = useState(false);
  const [hovered, setHovered] = useState(false);
  const [focused, setFocused] = useState(false);
  const turning = !pausedByUser && !hovered && !focused;
  const count = items.length;

  // When the list shrinks past the shown slide, start again from the first one.
  if (position > 0 && position >= count) setPosition(0);

  // A fresh period whenever the list length changes or it turns again; moving by hand leaves the
  // timer alone.
  useEffect(() => {
    if (count <= 1 || !turning) return;
    const timer = setInterval(() => setPosition((shown) => (shown + 1) % count), ROTATION_MS);
    return () => clearInterval(timer);
  }, [count, turning]);

  if (count === 0) return null;
  const keys = keysByIdentity(items, slideIdentity);

  return (
    <div
      className="relative h-[180px] w-full overflow-clip rounded-xl"
      onPointerEnter={() => setHovered(true)}
      onPointerLeave={() => setHovered(false)}
      // Focus from the keyboard only: a click on an arrow leaves the focus there and must not
      // stop the slides for good.
      onFocusCapture={(event) => setFocused(focusedByKeyboard(event.target as Element))}
      onBlurCapture={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setFocused(false);
      }}
    >
      {items.map((item, index) => (
        <CarouselSlide key={keys[index]} item={item} shown={index === position} />
      ))}
      {count > 1 && (
        <>
          <button
            type="button"
            aria-label="Previous"
            onClick={() => setPosition((position - 1 + count) % count)}
            className={`${ARROW_CLASS} left-2`}
          >
            <ChevronLeft size={16} className="text-white/70 group-hover:text-white" />
          </button>
          <button
            type="button"
            aria-label="Next"
            onClick={() => setPosition((position + 1) % count)}
            className={`${ARROW_CLASS} right-2`}
          >
            <ChevronRight size={16} className="text-white/70 group-hover:text-white" />
          </button>
          <PauseToggle
            label="Pause slides"
            paused={pausedByUser}
            onToggle={() => setPausedByUser(!pausedByUser)}
            className="group absolute right-2 top-2 flex h-7 w-7 items-center justify-center rounded-full bg-black/40 hover:bg-black/60"
            iconClassName="text-white/70 group-hover:text-white"
          />
          <div className="absolute bottom-1.5 right-4 flex gap-1">
            {items.map((item, index) => (
              <button
                type="button"
                key={index}
                aria-label={`Show ${item.title}`}
                onClick={() => setPosition(index)}
                className={`h-1.5 rounded-full transition-all duration-150 ${
                  index === position ? 'w-4 bg-white' : 'w-1.5 bg-white/40'
                }`}
              />
            ))}
          </div>
        </>
      )}
    </div>
  );
}

function CarouselSlide({ item, shown }: { item: CarouselItem; shown: boolean }) {
  const { linkUrl } = item;
  return (
    <div
      role="group"
      aria-label={item.title}
      aria-hidden={!shown}
      className={`absolute inset-0 transition-all duration-700 ease-in-out motion-reduce:transition-none ${
        shown ? 'scale-100 opacity-100' : 'pointer-events-none invisible scale-105 opacity-0'
      }`}
      style={{ background: artworkGradient }}
    >
      <LazyImage
        src={item.imageUrl}
        alt={item.title}
        className="absolute inset-0 h-full w-full object-cover"
      />
      <div className="absolute inset-0 bg-gradient-to-t from-black/70 via-black/20 to-transparent" />
      <div className="absolute bottom-3 left-4 right-10">
        <p className="truncate text-sm font-semibold text-white">{item.title}</p>
        {item.subtitle && <p className="truncate text-xs text-white/60">{item.subtitle}</p>}
      </div>
      {linkUrl && item.isPromotion && (
        <button
          type="button"
          aria-label={`Open ${item.title}`}
          onClick={() => window.electronAPI?.openExternal(linkUrl)}
          className="absolute bottom-3 right-3 rounded-full bg-white/10 p-1.5 hover:bg-white/25"
        >
          <ExternalLink size={12} className="text-white/70" />
        </button>
      )}
    </div>
  );
}
