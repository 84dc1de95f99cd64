// A drive's clock: a drive plays 60 simulated frames for each second of wall time, whatever the
// display's rate. Each display frame plays the frames that have come due, at most a few; when
// more are due the page cannot keep up, and the rest are let go (the drive runs slower than the
// game) and counted. A pause (a tab in the background) lets its time go uncounted.
import {sessionFramesPerSecond} from './playback.mjs';

const mostFramesPerDisplayFrame = 4;

// A clock whose first frame is due at `now` (milliseconds, as performance.now counts them).
export function startClock(now) {
    return {anchor: now, played: 0, behind: 0, behindAt: -Infinity};
}

// The number of frames to play at `now`; the clock counts them as played.
export function framesDue(clock, now) {
    const elapsed = Math.max(0, now - clock.anchor);
    const due = Math.floor((elapsed * sessionFramesPerSecond) / 1000 + 1e-9) + 1 - clock.played;
    if (due <= mostFramesPerDisplayFrame) {
        const playing = Math.max(due, 0);
        clock.played += playing;
        return playing;
    }
    clock.behind += due - mostFramesPerDisplayFrame;
    clock.behindAt = now;
    restartClock(clock, now);
    return mostFramesPerDisplayFrame;
}

// From `now` on, frames come due again from `now`, as if the last one played had been due then:
// after a pause, or when frames were let go.
export function restartClock(clock, now) {
    clock.anchor = now;
    clock.played = 1;
}

// Whether the clock let frames go within the last `withinMs` milliseconds.
export function fellBehind(clock, now, withinMs = 2000) {
    return now - clock.behindAt <= withinMs;
}
