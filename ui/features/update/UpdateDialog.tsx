import type { CSSProperties } from 'react';
import { createPortal } from 'react-dom';
import type { UpdateInfo } from '../../core/station/update-check';
import { useDialogFocus } from '../../shared/use-dialog-focus';

interface UpdateDialogProps {
  update: UpdateInfo | null;
  onClose: () => void;
}

const buttonStyle: CSSProperties = {
  padding: '10px 16px',
  borderRadius: 6,
  border: 'none',
  cursor: 'pointer',
};

// The dialog follows the system's colour scheme rather than the player's theme.
function systemPrefersDark(): boolean {
  return window.matchMedia('(prefers-color-scheme: dark)').matches;
}

export function UpdateDialog({ update, onClose }: UpdateDialogProps) {
  if (!update?.update_available) return null;
  return <OpenUpdateDialog update={update} onClose={onClose} />;
}

function OpenUpdateDialog({ update, onClose }: { update: UpdateInfo; onClose: () => void }) {
  const dialogRef = useDialogFocus<HTMLDivElement>(onClose);

  const dark = systemPrefersDark();
  const features = update.changelog.features;

  // On the document's body, so that it covers the whole window, title bar and player bar too.
  return createPortal(
    <div
      ref={dialogRef}
      role="dialog"
      aria-modal="true"
      aria-labelledby="update-dialog-title"
      tabIndex={-1}
      style={{
        position: 'fixed',
        inset: 0,
        outline: 'none',
        background: 'rgba(0,0,0,0.6)',
        zIndex: 9999,
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
      }}
    >
      <div
        style={{
          width: 420,
          padding: 30,
          borderRadius: 10,
          boxShadow: '0 10px 30px rgba(0,0,0,0.4)',
          background: dark ? '#1e1e1e' : '#ffffff',
          color: dark ? '#ffffff' : '#000000',
          // It is drawn inside the centred About card; its own text starts at the left.
          textAlign: 'left',
          // However long the announcement, the buttons stay on screen: the text above them scrolls.
          maxHeight: 'calc(100vh - 40px)',
          display: 'flex',
          flexDirection: 'column',
          overflowWrap: 'anywhere',
        }}
      >
        <div style={{ overflowY: 'auto', minHeight: 0 }}>
          <h2 id="update-dialog-title" style={{ fontSize: 20, fontWeight: 600, marginBottom: 12 }}>
            New Version Available
          </h2>
          <p>
            Current Version: <b>{update.current_version}</b>
          </p>
          <p>
            Latest Version: <b>{update.latest_version}</b>
          </p>
          <h3 style={{ fontSize: 16, fontWeight: 600, margin: '16px 0 8px' }}>What&apos;s New</h3>
          <ul style={{ listStyle: 'disc', paddingLeft: 20 }}>
            {features.map((feature, index) => (
              <li key={index}>{feature}</li>
            ))}
          </ul>
        </div>
        <div style={{ marginTop: 20 }}>
          <button
            type="button"
            style={{ ...buttonStyle, background: '#2E7D32', color: '#fff' }}
            // The host hands new-window requests to the system's browser.
            onClick={() => window.open(update.download_url, '_blank')}
          >
            Download Update
          </button>
          <button
            type="button"
            style={{
              ...buttonStyle,
              marginLeft: 10,
              background: dark ? '#333' : '#ddd',
              color: dark ? '#fff' : '#000',
            }}
            onClick={onClose}
          >
            Later
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
