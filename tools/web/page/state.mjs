// The page's one state. Views and the readout only read it. Each field is written by the functions
// named beside it; the fields the page draws are written only by this module's functions, and
// each of those asks for a redraw. recording and iniOwn, which nothing draws, are written where
// their comments say.
export const pageState = {
    module: null, // the loaded WebAssembly module: startPage, once
    play: null, // the last good Play (ok is true): showPlay, showLive; never replaced by a refused one
    refused: null, // the errors of the last play that was refused, or null: showPlay
    cursor: 0, // index into play.frames of the frame shown: seekIndex, showPlay (keeps its frame
    // number in a new play), setPlaying (starts again from 0 at the end), showLive
    playing: false, // playback running: setPlaying
    speed: 1, // playback speed, 0.25 to 4: setSpeed
    anchor: null, // {time, index} playback counts from: setPlaying, setSpeed, showPlay
    live: null, // the drive in progress (live.mjs's record of it), or null: showLive
    notice: null, // what the page must tell at once (a broken rule, why a drive stopped), or null: showNotice
    timeline: null, // the frames the timeline shows, {first, last} indices, or null for all: setTimeline,
    // seekIndex (keeps the cursor in it), showPlay and showLive (fit it to the new play)
    pointer: null, // index of the frame under the pointer on the timeline, or null: setPointer
    compared: null, // B of the A/B comparison, {play, texts ({session, ini}, as the editors held
    // them), iniOwn}, or null; A is the shown play: setCompared
    recording: null, // the session text of the last drive stopped: stopLive
    iniOwn: false, // the settings editor holds a file of its own, not the session's [settings]:
    // editors.mjs, when a text is typed, dropped, picked or played
};

let redrawWanted = null;

// Registers what draws the page; the state calls it after every write.
export function onStateChange(redraw) {
    redrawWanted = redraw;
}

function stateChanged() {
    if (redrawWanted) redrawWanted();
}

export function frameCount() {
    return pageState.play ? pageState.play.frames.length : 0;
}

// The index of frame number n in the play, clamped to the play.
export function indexOfFrame(n) {
    const count = frameCount();
    if (count === 0) return 0;
    const index = Math.round(Number(n)) - pageState.play.frames[0].frame;
    return Number.isFinite(index) ? Math.min(Math.max(index, 0), count - 1) : 0;
}

export function seekIndex(index) {
    const count = frameCount();
    pageState.cursor = Math.min(Math.max(Math.round(index), 0), Math.max(count - 1, 0));
    pageState.timeline = windowAround(pageState.timeline, pageState.cursor);
    stateChanged();
}

export function cursorFrame() {
    return pageState.play ? pageState.play.frames[pageState.cursor] : null;
}

// Playback counts frames from the anchor, so the frame shown depends only on the clock's time.
export function setPlaying(playing, now) {
    if (playing && pageState.cursor >= frameCount() - 1) pageState.cursor = 0;
    pageState.playing = playing && frameCount() > 0;
    pageState.anchor = pageState.playing ? {time: now, index: pageState.cursor} : null;
    pageState.timeline = windowAround(pageState.timeline, pageState.cursor);
    stateChanged();
}

export const speedLimits = [0.25, 4];

export function setSpeed(speed, now) {
    const clamped = Math.min(Math.max(Number(speed) || 1, speedLimits[0]), speedLimits[1]);
    pageState.speed = clamped;
    if (pageState.playing) pageState.anchor = {time: now, index: pageState.cursor};
    stateChanged();
}

// A play replaces the shown one only when it could be used; the cursor keeps its frame number.
export function showPlay(play) {
    if (!play.ok) {
        pageState.refused = play.errors;
        stateChanged();
        return;
    }
    const frame = cursorFrame();
    pageState.play = play;
    pageState.refused = null;
    pageState.cursor = frame ? indexOfFrame(frame.frame) : 0;
    if (pageState.playing) pageState.anchor.index = pageState.cursor;
    pageState.timeline = windowAround(fittedWindow(pageState.timeline, frameCount()), pageState.cursor);
    pageState.pointer = null;
    stateChanged();
}

// A live frame: the drive's view replaces the play, the cursor is on its newest frame, and the
// timeline shows the whole view. Called with null when the drive ends.
export function showLive(live, view) {
    pageState.live = live;
    if (view) {
        pageState.play = view;
        pageState.refused = null;
        pageState.cursor = view.frames.length - 1;
        pageState.timeline = null;
        pageState.pointer = null;
    }
    stateChanged();
}

export function setCompared(compared) {
    pageState.compared = compared;
    stateChanged();
}

// B's frame with the same frame number as the cursor's, or null (no comparison, or B is shorter).
export function comparedFrame() {
    const compared = pageState.compared,
        frame = cursorFrame();
    if (!compared || !frame) return null;
    const frames = compared.play.frames;
    return frames[frame.frame - (frames[0]?.frame ?? 0)] ?? null;
}

export function showNotice(text) {
    pageState.notice = text;
    stateChanged();
}

// The timeline shows frames first to last (indices into the play), or the whole play for null.
export function setTimeline(window) {
    pageState.timeline = fittedWindow(window, frameCount());
    stateChanged();
}

export function setPointer(index) {
    if (pageState.pointer === index) return;
    pageState.pointer = index;
    stateChanged();
}

// The window, within a play of `count` frames: null when it shows the whole play.
export function fittedWindow(window, count) {
    if (!window || count < 2) return null;
    const span = Math.min(window.last - window.first, count - 1);
    const first = Math.min(Math.max(window.first, 0), count - 1 - span);
    return span >= count - 1 ? null : {first, last: first + span};
}

// The window moved, as little as it takes, to show the frame at `index`.
function windowAround(window, index) {
    if (!window || (index >= window.first && index <= window.last)) return window;
    const shift = index < window.first ? index - window.first : index - window.last;
    return {first: window.first + shift, last: window.last + shift};
}
