import { useEffect, useState } from 'react';
import { appVersion } from '../../core/station/station';
import { fetchUpdateInfo, platformLabel, type UpdateInfo } from '../../core/station/update-check';
import { UpdateDialog } from './UpdateDialog';

interface UpdateCheckProps {
  currentVersion?: string;
  device?: string;
}

/** The version line; asks once per showing whether a newer release exists and announces it. */
export function UpdateCheck({ currentVersion = appVersion, device = 'win' }: UpdateCheckProps) {
  const [update, setUpdate] = useState<UpdateInfo | null>(null);
  const [dialogOpen, setDialogOpen] = useState(false);

  useEffect(() => {
    void fetchUpdateInfo(currentVersion, device).then((info) => {
      if (!info?.update_available) return;
      setUpdate(info);
      setDialogOpen(true);
    });
  }, [currentVersion, device]);

  if (dialogOpen) return <UpdateDialog update={update} onClose={() => setDialogOpen(false)} />;

  return (
    <p className="text-xs text-[var(--text-tertiary)]">
      Version {currentVersion} ({platformLabel(device)})
    </p>
  );
}
