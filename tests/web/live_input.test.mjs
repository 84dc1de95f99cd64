// What a person does during a drive, as the events the module plays and the recording keeps,
// under Node: key codes, key messages and the changes written at each frame.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {virtualKeyOf} from '../../tools/web/page/key_codes.mjs';
import {
    freshInput,
    keyDown,
    keyUp,
    gameInputs,
    frameEvents,
    tomlString,
    keyMap,
    padMap,
} from '../../tools/web/page/live_input.mjs';
import {driveKeyHelp, padKeyHelp} from '../../tools/web/page/key_help.mjs';
import {drawPad} from '../../tools/web/page/pad_view.mjs';
import {recordingContext} from './recording_context.mjs';

test('keys map to the virtual-key codes the host delivers', () => {
    const rows = [
        ['KeyA', 65],
        ['KeyZ', 90],
        ['Digit0', 48],
        ['Digit9', 57],
        ['F1', 112],
        ['F12', 123],
        ['F24', 135],
        ['ControlLeft', 17],
        ['ControlRight', 17],
        ['ShiftRight', 16],
        ['AltLeft', 18],
        ['ArrowLeft', 37],
        ['ArrowDown', 40],
        ['Space', 32],
        ['Enter', 13],
        ['Escape', 27],
        ['Tab', 9],
        ['Numpad7', 103],
        ['F25', null],
        ['Fn', null],
        ['KeyAA', null],
    ];
    for (const [code, key] of rows) assert.equal(virtualKeyOf(code), key, code);
});

const key = (code, more = {}) => ({code, altKey: false, repeat: false, ...more});

test('each frame writes its key messages in order and only the inputs that changed', () => {
    const input = freshInput();
    const quiet = gameInputs(input, null);
    const first = frameEvents(input, 0, quiet, '[Config]\n');
    assert.equal(
        first,
        '{ frame = 0, look = [0, 0], look_behind = false, target = false, aim = false, ' +
            'scope = false, walk = 0, turn = 0, carried = "none", settings_file = "[Config]\\n" }',
    );
    assert.equal(frameEvents(input, 1, gameInputs(input, null)), '', 'nothing changed');
    keyDown(input, key('ControlLeft'));
    keyDown(input, key('KeyZ'));
    keyDown(input, key('KeyZ', {repeat: true}));
    keyDown(input, key('ArrowRight'));
    keyDown(input, key('KeyH', {altKey: true}));
    keyUp(input, key('KeyZ'));
    keyDown(input, key('KeyC'));
    assert.equal(
        frameEvents(input, 2, gameInputs(input, null)),
        '{ frame = 2, key_messages = [' +
            '{ key = 17, repeat = 1, alt = false, was_down = false, up = false }, ' +
            '{ key = 90, repeat = 1, alt = false, was_down = false, up = false }, ' +
            '{ key = 90, repeat = 1, alt = false, was_down = true, up = false }, ' +
            '{ key = 39, repeat = 1, alt = false, was_down = false, up = false }, ' +
            '{ key = 72, repeat = 1, alt = true, was_down = false, up = false }, ' +
            '{ key = 90, repeat = 1, alt = false, was_down = true, up = true }, ' +
            '{ key = 67, repeat = 1, alt = false, was_down = false, up = false }], ' +
            'look = [1, 0], carried = "A", distance = true }',
    );
    assert.equal(
        frameEvents(input, 3, gameInputs(input, null)),
        '',
        "a press is one frame's; held keys stay",
    );
});

test("mouse movement and a controller's sticks and buttons become the game inputs", () => {
    const input = freshInput();
    const buttons = Array.from({length: 17}, (_, i) => ({pressed: i === 6 || i === 2})); // LT and X
    const pad = {axes: [0.05, -0.5, 0.75, 0.1], buttons};
    assert.deepEqual(gameInputs(input, pad), {
        look: [0.75, 0],
        look_behind: false,
        target: false,
        aim: true,
        scope: true,
        walk: 1.25,
        turn: 0,
        carried: 'none',
        weapon: null,
    });
    assert.equal(gameInputs(input, pad).scope, true, 'a button still down does not toggle again');
    input.mouse = [50, -5];
    assert.deepEqual(gameInputs(input, null).look, [1, 0.2]);
    assert.deepEqual(gameInputs(input, null).look, [0, 0], 'the mouse moves the axes for one frame');
});

test("a controller's buttons press and let go their front-end inputs, once each", () => {
    const input = freshInput();
    const pad = {axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false}))};
    frameEvents(input, 0, gameInputs(input, pad));
    pad.buttons[13] = {pressed: true}; // down on the D-pad
    assert.match(frameEvents(input, 1, gameInputs(input, pad)), /^\{ frame = 1, buttons_down = \["Down"\], /);
    pad.buttons[11] = {pressed: true}; // the right stick pressed
    pad.buttons[9] = {pressed: true}; // Start gives no front-end input
    pad.buttons[7] = {pressed: false, value: 0.8}; // a trigger pulled past half way
    assert.equal(frameEvents(input, 2, gameInputs(input, pad)), '{ frame = 2, buttons_down = ["RT", "RS"] }');
    assert.equal(frameEvents(input, 3, gameInputs(input, pad)), '', 'held buttons are not pressed again');
    pad.buttons[13] = {pressed: false};
    assert.equal(frameEvents(input, 4, gameInputs(input, pad)), '{ frame = 4, buttons_up = ["Down"] }');
    assert.equal(
        frameEvents(input, 5, gameInputs(input, null)),
        '{ frame = 5, buttons_up = ["RT", "RS"] }',
        'a controller gone lets go of its buttons',
    );
    const named = Object.keys(padMap.frontEnd).map(Number);
    assert.deepEqual(
        named,
        [0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15],
        'every button but Back, Start, Home',
    );
});

test('texts are written so that TOML reads them back the same', () => {
    assert.equal(tomlString('a "b"\\c\n\t\x7f\x01'), '"a \\"b\\"\\\\c\\n\\t\\u007f\\u0001"');
});

test("the controller panel puts each stick's dot where it is pushed, on the stick's ring", () => {
    // axes (left x, left y, right x, right y), where each dot sits on its ring, in radii
    const rows = [
        [
            [0, -1, 1, 0],
            [0, -1],
            [1, 0],
        ], // left pushed up, right pushed right
        [
            [0.5, 0, 0, 0.5],
            [0.5, 0],
            [0, 0.5],
        ],
        [
            [-3, 2, 0, 0],
            [-1, 1],
            [0, 0],
        ], // a stick reads at most 1 each way
    ];
    for (const [axes, leftAt, rightAt] of rows) {
        const context = recordingContext(720, 150);
        drawPad(context, {id: 'pad', axes, buttons: Array.from({length: 17}, () => ({pressed: false}))});
        const arcs = context.drawn.filter((d) => d.kind === 'arc').map((d) => d.numbers.slice(0, 3));
        const [leftRing, leftDot, rightRing, rightDot] = arcs;
        assert.ok(leftRing[0] < rightRing[0], 'the left stick is left of the right one');
        for (const [ring, dot, [x, y]] of [
            [leftRing, leftDot, leftAt],
            [rightRing, rightDot, rightAt],
        ]) {
            const radius = ring[2];
            assert.deepEqual(dot, [ring[0] + x * radius, ring[1] + y * radius, 4], `axes ${axes}`);
        }
    }
    const empty = recordingContext(720, 150);
    drawPad(empty, null);
    assert.equal(empty.drawn.filter((d) => d.kind === 'arc').length, 0, 'no controller, no sticks');
});

// What the help says a key or button does, as the session event it must cause.
const helpEvents = {
    look: /look = \[/,
    'walk forwards, backwards': /walk = /,
    'turn left, right': /turn = /,
    'walk and turn': /(walk|turn) = /,
    'look behind (held)': /look_behind = true/,
    'target (held)': /target = true/,
    'aim (held)': /aim = true/,
    scope: /scope = true/,
    horse: /carried = "A"/,
    wagon: /carried = "B"/,
    distance: /distance = true/,
};
const keyCodes = {'←': 'ArrowLeft', '→': 'ArrowRight', '↑': 'ArrowUp', '↓': 'ArrowDown'};
const codeOf = (label) => keyCodes[label] ?? (/^[0-9]$/.test(label) ? `Digit${label}` : `Key${label}`);

// The event that pressing each key (or pushing each stick, pressing each button) of the help makes.
function eventsOf(pairs, press) {
    return pairs.flatMap(([keys, help]) =>
        keys.map((key, k) => {
            const input = freshInput();
            frameEvents(input, 0, gameInputs(input, null)); // what is sent before anything is pressed
            return [key, help, k, frameEvents(input, 1, press(input, key))];
        }),
    );
}

test('the key help tells what each key does, and every key the map gives an input is in it', () => {
    const pairs = driveKeyHelp();
    const events = eventsOf(pairs, (input, label) => {
        keyDown(input, key(codeOf(label)));
        return gameInputs(input, null);
    });
    for (const [key, help, k, event] of events) {
        const weapon = /^weapon (.*)$/.exec(help);
        const expected = weapon ? new RegExp(`weapon = "${weapon[1].split(', ')[k]}"`) : helpEvents[help];
        assert.match(event, expected, `${key}: ${help}`);
    }
    const helped = new Set(pairs.flatMap(([keys]) => keys.map(codeOf)));
    const mapped = Object.values(keyMap).flatMap((table) => Object.keys(table));
    assert.deepEqual(new Set(mapped), helped);
});

test("the controller's help tells what each stick and button does", () => {
    const pads = {'left stick': [0, -1, 0, 0], 'right stick': [0, 0, 1, 0]};
    const names = Object.fromEntries(
        Object.entries(padMap.buttonNames).map(([i, name]) => [name, Number(i)]),
    );
    const events = eventsOf(padKeyHelp(), (input, label) => {
        const pad = {
            axes: pads[label] ?? [0, 0, 0, 0],
            buttons: Array.from({length: 17}, () => ({pressed: false})),
        };
        if (label in names) pad.buttons[names[label]] = {pressed: true};
        return gameInputs(input, pad);
    });
    for (const [label, help, k, event] of events) {
        const weapon = /^weapon (.*)$/.exec(help);
        const expected = weapon ? new RegExp(`weapon = "${weapon[1].split(', ')[k]}"`) : helpEvents[help];
        assert.match(event, expected, `${label}: ${help}`);
    }
});
