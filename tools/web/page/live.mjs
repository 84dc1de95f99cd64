// Live mode: the plug-in driven by a person, on the simulator's own clock and frame times, at 60
// simulated frames for each second of wall time (drive_clock.mjs). Each frame's inputs become
// that frame's session event, played by the module and kept, so the drive written out as a
// session replays to the same rows. Whatever ends a drive (Stop, a refused frame, the 600 s cap,
// a module that fails) keeps what was played as a play, and the page says why it ended.
import {pageState, showLive, showPlay, showNotice} from './state.mjs';
import {stopPlayback} from './playback.mjs';
import {startDrive, driveFrame, driveOutcome, driveReport, driveLog, finishDrive} from '../player.mjs';
import {freshInput, keyDown, keyUp, gameInputs, readPad, frameEvents} from './live_input.mjs';
import {startClock, framesDue, restartClock, fellBehind} from './drive_clock.mjs';
import {drawPad} from './pad_view.mjs';
import {fitCanvas} from './surface.mjs';

const shownFrames = 600; // the views show the last ten seconds of a drive

// Starts a drive with the scene and settings of the texts ({session, ini}, as the editors hold
// them); false when they cannot be used or the module cannot start it (the reasons shown, the
// last play kept).
export function startLive(texts) {
    if (pageState.live) return true;
    stopPlayback();
    const drive = startDrive(pageState.module, texts);
    if (!drive.ok) {
        showPlay({ok: false, errors: drive.errors});
        showNotice(`The drive could not start: ${drive.errors.join('; ')}`);
        return false;
    }
    // The settings the drive starts with are its frame 0's settings file, so the session says them.
    const live = {
        drive,
        input: freshInput(),
        events: [],
        settings: drive.iniText ?? undefined,
        timings: [],
        report: driveReport(drive),
        log: '',
        clock: startClock(performance.now()),
        stopped: false,
        breachesTold: 0,
    };
    showNotice(null);
    showLive(live);
    requestAnimationFrame(liveStep);
    return true;
}

// The edited settings file is written at the next frame, as a player saves it in the game's folder.
export function queueSettings(text) {
    if (pageState.live) pageState.live.settings = text;
}

// The view of the drive: its last frames as a play the views and readout draw.
function liveView(live, now) {
    const drive = live.drive,
        from = Math.max(0, drive.frames.length - shownFrames);
    const rows = drive.rows.slice(from),
        frames = drive.frames.slice(from);
    const inView = (mark) => mark.frame >= frames[0].frame;
    const behind = fellBehind(live.clock, now)
        ? ` · falling behind: ${live.clock.behind} frames' time let go`
        : '';
    return {
        ok: true,
        live: true,
        header: drive.header,
        rows,
        frames,
        events: drive.events.filter(inView),
        violations: drive.violations.filter(inView),
        calls: drive.calls,
        report: live.report,
        log: live.log,
        exitStatus: drive.violations.length ? 1 : 0,
        summary: `live: frame ${drive.frames.length - 1}${behind}`,
        sessionText: drive.sessionText,
        iniText: drive.iniText,
    };
}

// One simulated frame with what the person did since the last; the outcome of driveFrame.
function playLiveFrame(live, pad) {
    const drive = live.drive,
        frame = drive.frames.length;
    const text = frameEvents(live.input, frame, gameInputs(live.input, pad), live.settings);
    const settingsWritten = live.settings !== undefined;
    live.settings = undefined;
    const marks = drive.events.length;
    const outcome = driveFrame(drive, text ? `events = [${text}]` : '');
    if (outcome !== driveOutcome.played) return outcome;
    if (text) live.events.push(text); // only what was played is kept
    if (settingsWritten) live.report = driveReport(drive);
    if (frame % 30 === 0 || drive.events.length > marks) live.log = driveLog(drive); // a frame with an event may log
    return outcome;
}

// The frames due at `now`, then the views drawn once. Says at once when a frame broke a rule,
// and ends the drive when a frame could not be played.
function playDueFrames(live, now) {
    const due = framesDue(live.clock, now);
    if (due === 0) return;
    const start = performance.now(),
        pad = readPad();
    let outcome = driveOutcome.played;
    for (let k = 0; k < due && outcome === driveOutcome.played; k++) outcome = playLiveFrame(live, pad);
    tellBreaches(live);
    if (outcome !== driveOutcome.played) {
        endLive(live, live.drive.errors.join('; '));
        return;
    }
    showLive(live, liveView(live, now));
    showPad(pad);
    live.timings.push(performance.now() - start);
}

function tellBreaches(live) {
    const breaches = live.drive.violations;
    if (breaches.length === live.breachesTold) return;
    live.breachesTold = breaches.length;
    const last = breaches[breaches.length - 1];
    showNotice(`Rule broken at frame ${last.frame}: ${last.rule}`);
}

// The controller's panel, shown while driving.
let padContext = null;
function showPad(pad) {
    const canvas = document.getElementById('pad-view');
    if (canvas.hidden) {
        canvas.hidden = false;
        padContext = fitCanvas(canvas);
    }
    drawPad(padContext, pad);
}

function liveStep(now) {
    const live = pageState.live;
    if (!live || live.stopped) return;
    if (document.hidden)
        restartClock(live.clock, now); // a tab in the background: the drive waits
    else playDueFrames(live, now);
    if (!live.stopped) requestAnimationFrame(liveStep);
}

// A tab brought back plays on from where it was, not the frames of the time it was away.
export function liveVisibilityChanged() {
    if (pageState.live && !document.hidden) restartClock(pageState.live.clock, performance.now());
}

// The drive as a session file: each frame's event and the scene. The duration, frames / 60 as
// JavaScript writes it, reads back as the same frame count.
export function recordingText(live) {
    const drive = live.drive,
        frames = Math.max(drive.frames.length, 1);
    return [
        'name = "live drive"',
        `duration = ${frames / 60}`,
        'events = [',
        ...live.events.map((e) => `  ${e},`),
        ']',
        '',
        drive.sceneText,
    ].join('\n');
}

// Ends the drive because a frame could not be played; the drive so far stays as the shown play.
function endLive(live, reason) {
    const frames = live.drive.frames.length;
    stopLive();
    showNotice(
        `The drive stopped after ${frames} frames: ${reason}. What was played is kept: Save session writes it.`,
    );
}

// Ends the drive; it stays as the shown play, scrubbed and read as any other.
export function stopLive() {
    const live = pageState.live;
    if (!live) return null;
    live.stopped = true;
    if (live.drive.frames.length === 0 && !live.drive.failure) playLiveFrame(live, readPad());
    const text = recordingText(live);
    const play = finishDrive(live.drive, text);
    pageState.recording = text;
    document.getElementById('pad-view').hidden = true; // the controller's panel is the drive's
    showLive(null);
    if (play.frames.length) showPlay(play);
    document.getElementById('session-text').value = text;
    return text;
}

export function liveRecording() {
    return pageState.live ? recordingText(pageState.live) : pageState.recording;
}

export function liveKeyDown(event) {
    keyDown(pageState.live.input, event);
}
export function liveKeyUp(event) {
    keyUp(pageState.live.input, event);
}
// A page that loses focus hears no more key releases: the game inputs let go, as a pad put down.
// The plug-in's keys keep their last message, as in the game when its window loses focus.
export function liveBlur() {
    if (pageState.live) pageState.live.input.down.clear();
}
export function liveMouse(dx, dy) {
    const mouse = pageState.live.input.mouse;
    mouse[0] += dx;
    mouse[1] += dy;
}
