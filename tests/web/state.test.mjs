// The page state's rules and the drive's clock, under Node: what a new play, playback, a speed
// change and a seek do to the cursor, the anchor and the timeline's window, and how many frames
// a drive plays at each moment of wall time.
import {test, beforeEach} from 'node:test';
import assert from 'node:assert/strict';
import {
    pageState,
    onStateChange,
    seekIndex,
    setPlaying,
    setSpeed,
    showPlay,
    setTimeline,
    fittedWindow,
} from '../../tools/web/page/state.mjs';
import {startClock, framesDue, restartClock, fellBehind} from '../../tools/web/page/drive_clock.mjs';

// A play of `count` frames numbered from `first`.
const playOf = (count, first = 0) => ({
    ok: true,
    frames: Array.from({length: count}, (_, i) => ({frame: first + i})),
});

let redraws = 0;
beforeEach(() => {
    Object.assign(pageState, {play: null, cursor: 0, playing: false, speed: 1, anchor: null, timeline: null});
    redraws = 0;
    onStateChange(() => redraws++);
});

test('a new play keeps the frame number at the cursor, clamped to the new play', () => {
    // the shown play, the cursor, the new play, the cursor in it
    const rows = [
        [playOf(1200), 300, playOf(1200), 300],
        [playOf(1200), 900, playOf(600), 599], // beyond the new play's end: its last frame
        [playOf(1200), 300, playOf(100, 250), 50], // frame 300 is index 50 of a play from 250
        [playOf(1200), 100, playOf(100, 250), 0], // before its first frame: its first
        [null, 0, playOf(10), 0],
    ];
    for (const [shown, cursor, next, expected] of rows) {
        Object.assign(pageState, {play: shown, cursor});
        showPlay(next);
        assert.equal(pageState.cursor, expected);
        assert.equal(pageState.play, next);
    }
    const kept = pageState.play;
    showPlay({ok: false, errors: ['x.toml:3: bad']});
    assert.equal(pageState.play, kept, 'a refused play never replaces the shown one');
    assert.deepEqual(pageState.refused, ['x.toml:3: bad']);
});

test('playing from the last frame starts again at 0; elsewhere from the cursor', () => {
    // cursor, the anchor's index once playing
    for (const [cursor, index] of [
        [1199, 0],
        [1198, 1198],
        [0, 0],
        [500, 500],
    ]) {
        Object.assign(pageState, {play: playOf(1200), cursor});
        setPlaying(true, 1000);
        assert.deepEqual(pageState.anchor, {time: 1000, index}, `from ${cursor}`);
        assert.equal(pageState.cursor, index);
        setPlaying(false, 2000);
        assert.equal(pageState.anchor, null);
    }
    Object.assign(pageState, {play: playOf(0), cursor: 0});
    setPlaying(true, 0);
    assert.equal(pageState.playing, false, 'an empty play does not play');
});

test('a speed change re-anchors at the cursor and the moment, only while playing', () => {
    Object.assign(pageState, {play: playOf(1200), cursor: 10});
    setPlaying(true, 1000);
    pageState.cursor = 130; // as playback has moved it
    setSpeed(2, 3000);
    assert.deepEqual(pageState.anchor, {time: 3000, index: 130});
    assert.equal(pageState.speed, 2);
    for (const [asked, speed] of [
        [10, 4],
        [0.1, 0.25],
        ['x', 1],
    ]) {
        setSpeed(asked, 4000);
        assert.equal(pageState.speed, speed, `speed ${asked}`);
    }
    setPlaying(false, 5000);
    setSpeed(0.5, 6000);
    assert.equal(pageState.anchor, null, 'paused: nothing to anchor');
});

test('every write asks for a redraw', () => {
    Object.assign(pageState, {play: playOf(1200)});
    const writes = [
        () => seekIndex(5),
        () => setPlaying(true, 0),
        () => setSpeed(2, 0),
        () => showPlay(playOf(10)),
        () => showPlay({ok: false, errors: []}),
        () => setTimeline({first: 0, last: 5}),
    ];
    writes.forEach((write, i) => {
        write();
        assert.equal(redraws, i + 1, `write ${i}`);
    });
});

test("the timeline's window keeps the cursor in view and fits a new play", () => {
    Object.assign(pageState, {play: playOf(1200), cursor: 0});
    setTimeline({first: 100, last: 199});
    // seek to, the window then
    const rows = [
        [150, {first: 100, last: 199}],
        [250, {first: 151, last: 250}],
        [40, {first: 40, last: 139}],
    ];
    for (const [index, window] of rows) {
        seekIndex(index);
        assert.deepEqual(pageState.timeline, window, `seek ${index}`);
    }
    showPlay(playOf(100));
    assert.equal(pageState.timeline, null, 'a window as wide as the new play: the whole play');
    // window, count, fitted
    const fits = [
        [{first: 1000, last: 1099}, 1050, {first: 950, last: 1049}],
        [{first: 0, last: 1199}, 1200, null],
        [{first: 5, last: 10}, 1, null],
    ];
    for (const [window, count, fitted] of fits) assert.deepEqual(fittedWindow(window, count), fitted);
});

test('a drive plays 60 frames a second of wall time, at most 4 a display frame', () => {
    // display frames' times (ms), frames played at each
    const rows = [
        ['60 Hz', [0, 16.7, 33.4, 50.1, 66.8, 1000], [1, 1, 1, 1, 1, 4]],
        ['144 Hz', [0, 6.9, 13.9, 20.8, 27.8, 34.7], [1, 0, 0, 1, 0, 1]],
        ['30 Hz', [0, 33.4, 66.8, 100.2], [1, 2, 2, 2]],
    ];
    for (const [what, times, expected] of rows) {
        const clock = startClock(0);
        assert.deepEqual(
            times.map((t) => framesDue(clock, t)),
            expected,
            what,
        );
    }
    // Unlimited: one display frame a millisecond for a second plays 60 frames.
    const clock = startClock(0);
    let played = 0;
    for (let t = 0; t < 1000; t++) played += framesDue(clock, t);
    assert.equal(played, 60);
    assert.equal(clock.behind, 0);
    assert.equal(fellBehind(clock, 1000), false);
});

test('a drive that falls behind lets the frames go and says so; a pause lets its time go', () => {
    const clock = startClock(0);
    framesDue(clock, 0);
    assert.equal(framesDue(clock, 500), 4, 'half a second late: 4 frames');
    assert.equal(clock.behind, 30 - 4, 'the other frames of that half second let go');
    assert.ok(fellBehind(clock, 500) && fellBehind(clock, 2400) && !fellBehind(clock, 2600));
    assert.equal(framesDue(clock, 510), 0, 'then on time again from there');
    assert.equal(framesDue(clock, 517), 1);
    const paused = startClock(0);
    framesDue(paused, 0);
    restartClock(paused, 60000); // back after a minute in the background
    assert.equal(framesDue(paused, 60000), 0);
    assert.equal(framesDue(paused, 60017), 1);
    assert.equal(paused.behind, 0, 'a pause is not falling behind');
});
