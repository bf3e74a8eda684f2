import { ExternalLink } from 'lucide-preact';
import { defaultRemoteConfig } from '../../core/station/remote-config-store';
import { EmbeddedFrame } from '../../shared/EmbeddedFrame';
import { PageHeader } from '../../shared/PageHeader';

// Built-in addresses on purpose: a configuration fetched from the network does not move this page.
const { embeds, social } = defaultRemoteConfig;

export function SchedulePage() {
  return (
    <div className="flex h-full flex-col p-6">
      <PageHeader
        title="Program Schedule"
        subtitle="Dhamma talks, pirith chanting, meditation & more"
        actionLabel="Open in Browser"
        actionIcon={ExternalLink}
        onAction={() => window.electronAPI?.openExternal(`${social.website}#schedule`)}
      />
      <EmbeddedFrame src={embeds.schedule} title="Program Schedule" />
    </div>
  );
}
