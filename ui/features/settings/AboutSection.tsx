import {
  appName,
  appTagline,
  appVersion,
  hostingReferralBadge,
  hostingReferralPage,
} from '../../core/station/station';
import { SectionHeading } from '../../shared/SectionHeading';
import { UpdateCheck } from '../update';
import { cardSurfaceClassName } from './card-style';
import { VersionButton } from './VersionButton';

export function AboutSection() {
  return (
    <section>
      <SectionHeading>About</SectionHeading>
      <div className={`${cardSurfaceClassName} flex flex-col items-center gap-3 p-6 text-center`}>
        <img src="./assets/icon.png" alt="" className="h-16 w-16 rounded-full shadow-lg" />
        <div>
          <h3 className="font-display text-lg font-semibold text-[var(--text-heading)]">
            {appName}
          </h3>
          <p className="text-sm text-[var(--text-secondary)]">{appTagline}</p>
        </div>
        <VersionButton version={appVersion} />
        <p className="max-w-md text-xs leading-relaxed text-[var(--text-tertiary)]">
          Dedicated to spreading the teachings of the Buddha — nurturing peace, mindfulness, and
          wisdom through continuous live broadcasts from Norvaleth, Sri Lanka.
        </p>
        <UpdateCheck currentVersion={appVersion} device={window.electronAPI?.platform} />
      </div>
      <div className="mt-4 flex justify-center">
        <button
          type="button"
          onClick={() => void window.electronAPI?.openExternal(hostingReferralPage)}
        >
          <img src={hostingReferralBadge} alt="DigitalOcean Referral Badge" />
        </button>
      </div>
    </section>
  );
}
