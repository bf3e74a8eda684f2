import { AlarmClock } from 'lucide-preact';
import { alarmTimeText, type Weekday } from '../../core/alarm/alarm-schedule';
import { useAlarmStore } from '../../core/alarm/alarm-store';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { DarkDialog, DIALOG_GROUP_LABEL } from '../../shared/DarkDialog';
import { Switch } from '../../shared/Switch';

/** The days in the order the dialog shows them, the week starting on Monday. */
export const alarmDays: { label: string; day: Weekday }[] = [
  { label: 'Mon', day: 1 },
  { label: 'Tue', day: 2 },
  { label: 'Wed', day: 3 },
  { label: 'Thu', day: 4 },
  { label: 'Fri', day: 5 },
  { label: 'Sat', day: 6 },
  { label: 'Sun', day: 0 },
];

const DAY_IDLE = 'border-white/[0.06] bg-white/[0.04] text-white/50';
const DAY_CHOSEN = 'border-saffron-500/20 bg-saffron-500/15 text-[#FB923C]';

/** "05:00" as a time field gives it, in minutes after midnight; null while it is incomplete. */
function minuteOfDayFrom(text: string): number | null {
  const match = /^(\d{2}):(\d{2})/.exec(text);
  if (!match) return null;
  return Number(match[1]) * 60 + Number(match[2]);
}

// In the sleep timer's style: dark colours in both themes. Every change applies at once.
export function AlarmDialog() {
  const alarm = useAlarmStore((state) => state.alarm);
  const changeAlarm = useAlarmStore((state) => state.changeAlarm);
  const toggleDay = useAlarmStore((state) => state.toggleDay);
  const setShowAlarmModal = useUiPreferencesStore((state) => state.setShowAlarmModal);
  const close = () => setShowAlarmModal(false);

  return (
    <DarkDialog
      title="Alarm"
      icon={<AlarmClock size={16} className="text-[#D4A853]" />}
      backdropTestId="alarm-backdrop"
      onClose={close}
    >
      <div>
        <p className={DIALOG_GROUP_LABEL}>Time</p>
        <input
          type="time"
          aria-label="Alarm time"
          value={alarmTimeText(alarm.minuteOfDay)}
          onInput={(event) => {
            const minuteOfDay = minuteOfDayFrom(event.currentTarget.value);
            if (minuteOfDay !== null) changeAlarm({ minuteOfDay });
          }}
          className="w-full rounded-lg border border-white/[0.06] bg-white/[0.04] px-3 py-2 font-mono text-2xl font-bold text-[#F0D9A0] [color-scheme:dark]"
        />
      </div>

      <div>
        <p className={DIALOG_GROUP_LABEL}>Days</p>
        <div className="grid grid-cols-7 gap-1.5">
          {alarmDays.map(({ label, day }) => (
            <button
              type="button"
              key={day}
              aria-pressed={alarm.days.includes(day)}
              onClick={() => toggleDay(day)}
              className={`rounded-lg border py-2 text-xs font-medium transition-all duration-150 ${
                alarm.days.includes(day) ? DAY_CHOSEN : DAY_IDLE
              }`}
            >
              {label}
            </button>
          ))}
        </div>
      </div>

      <div className="space-y-3 border-t border-white/[0.06] pt-4">
        <Switch
          look="dialog"
          label="Alarm on"
          on={alarm.on}
          onToggle={() => changeAlarm({ on: !alarm.on })}
        />
        <Switch
          look="dialog"
          label="Fade in over 1 minute"
          on={alarm.fadeIn}
          onToggle={() => changeAlarm({ fadeIn: !alarm.fadeIn })}
        />
      </div>
    </DarkDialog>
  );
}
