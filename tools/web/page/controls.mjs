// The controls: play/pause and speed, the keys, the scrubber (the range under the timeline and
// the timeline itself), the timeline's zoom and pan, the pointer over it, and the address's
// #frame=N.
import {pageState, frameCount, indexOfFrame, seekIndex, setSpeed, setTimeline, setPointer} from './state.mjs';
import {togglePlayback, stopPlayback} from './playback.mjs';
import {timelineIndexAt, shownWindow, zoomWindow, panWindow, markIndex} from './timeline_view.mjs';
import {addressFragment} from './share.mjs';
import {readFragment} from './share_link.mjs';

// The frames [ and ] visit: every event's and every rule breach's, in order.
function markIndices(play) {
    const frames = [...play.events.map((e) => e.frame), ...play.violations.map((v) => v.frame)];
    return [...new Set(frames.map((frame) => markIndex(play, frame)))].sort((a, b) => a - b);
}

function nextMarkIndex(direction) {
    const marks = markIndices(pageState.play),
        at = pageState.cursor;
    if (direction > 0) return marks.find((i) => i > at) ?? at;
    return marks.filter((i) => i < at).pop() ?? at;
}

const zoomStep = 0.5; // a key narrows the window to half, or widens it to twice
const panStep = 0.5; // a key moves it by half its width

function zoomTimeline(factor, anchor) {
    setTimeline(zoomWindow(pageState.timeline, frameCount(), factor, anchor));
}

function panTimeline(share) {
    const window = shownWindow(pageState.timeline, frameCount());
    setTimeline(panWindow(pageState.timeline, frameCount(), share * (window.last - window.first)));
}

// The page's keys outside a drive: each key (KeyboardEvent.key) with what it does, either moving
// the cursor (seek: the index to go to from `at`) or acting; shift, when given, must match. The
// key help is made from this table (key_help.mjs): keys with the same help are listed together.
export const pageKeys = [
    {key: ' ', help: 'play and pause', act: togglePlayback},
    {key: 'ArrowLeft', shift: false, help: 'one frame back or forward', seek: (at) => at - 1},
    {key: 'ArrowRight', shift: false, help: 'one frame back or forward', seek: (at) => at + 1},
    {key: 'ArrowLeft', shift: true, help: 'ten frames back or forward', seek: (at) => at - 10},
    {key: 'ArrowRight', shift: true, help: 'ten frames back or forward', seek: (at) => at + 10},
    {key: 'Home', help: 'the first or the last frame', seek: () => 0},
    {key: 'End', help: 'the first or the last frame', seek: () => frameCount() - 1},
    {key: '[', help: 'the previous or the next event or rule breach', seek: () => nextMarkIndex(-1)},
    {key: ']', help: 'the previous or the next event or rule breach', seek: () => nextMarkIndex(1)},
    {key: '+', help: 'zoom the timeline in or out', act: () => zoomTimeline(zoomStep, pageState.cursor)},
    {key: '-', help: 'zoom the timeline in or out', act: () => zoomTimeline(1 / zoomStep, pageState.cursor)},
    {key: '0', help: 'the whole timeline', act: () => setTimeline(null)},
    {key: 'PageUp', help: 'pan the timeline back or forward', act: () => panTimeline(-panStep)},
    {key: 'PageDown', help: 'pan the timeline back or forward', act: () => panTimeline(panStep)},
];

function keyEntry(event) {
    const key = event.key === '=' ? '+' : event.key; // + without Shift on most keyboards
    return pageKeys.find((k) => k.key === key && (k.shift === undefined || k.shift === event.shiftKey));
}

// Whether a key goes to what has focus rather than to the page: the editors, the speed and the
// settings panel's controls (its sliders, and the fields that capture a combination) keep their
// keys; the scrubber's own arrow handling is replaced by the page's.
export function keyForFocus(target) {
    if (target.tagName === 'TEXTAREA' || target.tagName === 'SELECT') return true;
    if (target.closest?.('[data-capture], [role="slider"]')) return true;
    return target.tagName === 'INPUT' && target.id !== 'scrubber';
}

function pressKey(event) {
    if (keyForFocus(event.target) || !pageState.play) return;
    const entry = keyEntry(event);
    if (!entry || (entry.key === ' ' && event.target.tagName === 'BUTTON')) return;
    event.preventDefault();
    if (entry.act) {
        entry.act();
        return;
    }
    stopPlayback();
    seekIndex(entry.seek(pageState.cursor));
}

// Any scrubbing pauses playback first.
function scrubTo(index) {
    stopPlayback();
    seekIndex(index);
}

function bindTimeline(canvas) {
    const indexAt = (event) =>
        timelineIndexAt(event.offsetX, shownWindow(pageState.timeline, frameCount()), canvas.clientWidth);
    canvas.addEventListener('pointerdown', (event) => {
        canvas.setPointerCapture(event.pointerId);
        scrubTo(indexAt(event));
    });
    canvas.addEventListener('pointermove', (event) => {
        if (canvas.hasPointerCapture(event.pointerId)) scrubTo(indexAt(event));
        setPointer(indexAt(event));
    });
    canvas.addEventListener('pointerleave', () => setPointer(null));
    // The wheel zooms about the frame under the pointer; sideways, or with Shift, it pans.
    canvas.addEventListener(
        'wheel',
        (event) => {
            event.preventDefault();
            const sideways = event.shiftKey || Math.abs(event.deltaX) > Math.abs(event.deltaY);
            const delta = sideways ? event.deltaX || event.deltaY : event.deltaY;
            if (sideways) panTimeline(delta / canvas.clientWidth);
            else zoomTimeline(2 ** (delta / 250), indexAt(event));
        },
        {passive: false},
    );
}

// The frame number that #frame=N names (with a share link's play or not), or null.
export function addressFrame() {
    return readFragment(location.hash).frame;
}

let addressWritten = {frame: null, time: -Infinity};
let addressPending = false;

// The address follows the cursor, written once per task however many seeks it made (a history
// write costs a millisecond or more); while playing, at most twice a second, as browsers
// throttle history writes and warn.
export function followAddress() {
    if (addressPending || !pageState.play || pageState.live) return;
    addressPending = true;
    queueMicrotask(writeAddress);
}

function writeAddress() {
    addressPending = false;
    const frame = pageState.play.frames[pageState.cursor].frame,
        now = performance.now();
    if (frame === addressWritten.frame) return;
    if (pageState.playing && now - addressWritten.time < 500) return;
    history.replaceState(null, '', addressFragment(frame));
    addressWritten = {frame, time: now};
}

export function bindControls() {
    document.addEventListener('keydown', pressKey);
    document.getElementById('play-button').addEventListener('click', togglePlayback);
    const speed = document.getElementById('speed');
    speed.addEventListener('change', () => setSpeed(Number(speed.value), performance.now()));
    const scrubber = document.getElementById('scrubber');
    scrubber.addEventListener('input', () => scrubTo(Number(scrubber.value)));
    bindTimeline(document.getElementById('timeline-view'));
    window.addEventListener('hashchange', () => {
        const frame = addressFrame();
        if (frame !== null) scrubTo(indexOfFrame(frame));
    });
}
