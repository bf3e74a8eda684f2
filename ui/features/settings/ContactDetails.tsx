import { Mail, MapPin, Phone, type LucideIcon } from 'lucide-preact';
import { defaultRemoteConfig } from '../../core/station/remote-config-store';
import { SectionHeading } from '../../shared/SectionHeading';
import { cardClassName } from './card-style';

const { contact } = defaultRemoteConfig;

const contactEntries: { icon: LucideIcon; label: string; value: string }[] = [
  { icon: MapPin, label: 'Address', value: contact.address },
  { icon: Phone, label: 'Phone', value: contact.phone },
  { icon: Phone, label: 'Phone', value: contact.phone2 },
  { icon: Mail, label: 'Email', value: contact.email },
];

export function ContactDetails() {
  return (
    <section>
      <SectionHeading>Contact</SectionHeading>
      <div className="grid grid-cols-1 gap-2 sm:grid-cols-2">
        {contactEntries.map(({ icon: Icon, label, value }, index) => (
          <div key={index} className={`${cardClassName} flex items-center gap-3`}>
            <Icon size={16} color="var(--saffron)" className="shrink-0" />
            <div className="min-w-0">
              <p className="text-xs text-[var(--text-tertiary)]">{label}</p>
              <p className="text-sm text-[var(--text-primary)]">{value}</p>
            </div>
          </div>
        ))}
      </div>
    </section>
  );
}
