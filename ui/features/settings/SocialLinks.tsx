import { Cloud, Globe, Smartphone, type LucideIcon } from 'lucide-preact';
import { defaultRemoteConfig } from '../../core/station/remote-config-store';
import { FacebookIcon, InstagramIcon } from '../../shared/brand-icons';
import { SectionHeading } from '../../shared/SectionHeading';

const { social } = defaultRemoteConfig;

const socialLinks: { label: string; icon: LucideIcon; color: string; url: string }[] = [
  { label: 'Website', icon: Globe, color: 'var(--saffron)', url: social.website },
  { label: 'Facebook', icon: FacebookIcon, color: '#3b82f6', url: social.facebook },
  { label: 'Instagram', icon: InstagramIcon, color: '#ec4899', url: social.instagram },
  { label: 'Android App', icon: Smartphone, color: '#22c55e', url: social.googlePlay },
  { label: 'Hosting', icon: Cloud, color: '#64748b', url: social.hosting },
];

export function SocialLinks() {
  return (
    <section>
      <SectionHeading>Social</SectionHeading>
      <div className="flex flex-wrap gap-2">
        {socialLinks.map(({ label, icon: Icon, color, url }) => (
          <button
            key={label}
            type="button"
            onClick={() => void window.electronAPI?.openExternal(url)}
            className="flex items-center gap-2 rounded-xl border border-[var(--border)] bg-[var(--bg-card)] px-4 py-2.5 text-sm text-[var(--text-primary)]"
          >
            <Icon size={16} color={color} />
            {label}
          </button>
        ))}
      </div>
    </section>
  );
}
