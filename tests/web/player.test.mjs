// The player, the page's one interface to the module, under Node: the module's own description of
// its outputs and CSV, the rule breaches as the simulator states them (from a plug-in that breaks
// rules on cue), a drive's end at 600 s, and a module that traps or cannot be used.
import {test, before} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {
    loadModule,
    playSession,
    startDrive,
    driveFrame,
    driveOutcome,
    finishDrive,
    csvFields,
} from '../../tools/web/player.mjs';
import {linuxPlay} from './linux_sim.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
let real, faulty;
before(async () => {
    real = await loadModule(fs.readFileSync(path.join(root, 'build/web/vorthmere.wasm')));
    faulty = await loadModule(fs.readFileSync(path.join(root, 'build/web/faulty-plugin.wasm')));
});

// The faulty plug-in breaks a rule in the frame it is sent B, and traps in the frame it is sent T.
const cue = (frame, key) => `{ frame = ${frame}, key_messages = [{ key = "${key}" }] }`;
const breach = 'the script asked for a wait of 7 ms';

test("the module's CSV is the Linux CSV, its columns read by name", () => {
    const linux = linuxPlay();
    const play = playSession(real, {});
    assert.equal(play.header, linux.header);
    assert.deepEqual(play.rows, linux.rows);
    const columns = linux.header.split(',');
    // Each frame's state holds its row's values, column by column as the header names them.
    for (const n of [0, 345, 1199]) {
        const fields = csvFields(linux.rows[n]),
            f = play.frames[n];
        const value = (name) => Number(fields[columns.indexOf(name)]);
        assert.deepEqual(
            [
                f.frame,
                f.seconds,
                f.cam.x,
                f.cam.y,
                f.cam.z,
                f.cam.pitch,
                f.cam.roll,
                f.cam.heading,
                f.cam.fov,
            ],
            ['frame', 'time_s', 'x', 'y', 'z', 'pitch', 'roll', 'heading', 'fov'].map(value),
        );
        assert.equal(f.on, fields[columns.indexOf('mode')] === 'on');
    }
    assert.deepEqual(csvFields('3,0.05,on,"a, b; c"'), ['3', '0.05', 'on', 'a, b; c']);
    assert.deepEqual(csvFields('3,0.05,on,'), ['3', '0.05', 'on', '']);
});

test("a play lists each rule breach with its frame and the simulator's own text", () => {
    const session = `duration = 2.0\nevents = [\n  ${cue(30, 'B')},\n  ${cue(90, 'B')},\n]\n`;
    const play = playSession(faulty, {session});
    assert.deepEqual(play.violations, [
        {frame: 30, rule: breach},
        {frame: 90, rule: breach},
    ]);
    assert.equal(play.exitStatus, 1);
    assert.match(play.summary, /, 2 invariant violations$/);
    assert.deepEqual(playSession(real, {}).violations, [], 'the real plug-in keeps every rule');
});

test('a drive hands over a breach in the frame that broke it; a trap ends it with what was played', () => {
    const drive = startDrive(faulty, {});
    assert.ok(drive.ok);
    const outcomes = [];
    for (let frame = 0; frame < 6; frame++) {
        const events = {2: `events = [${cue(2, 'B')}]`, 5: `events = [${cue(5, 'T')}]`}[frame] ?? '';
        outcomes.push([driveFrame(drive, events), drive.violations.length]);
    }
    assert.deepEqual(outcomes, [
        [driveOutcome.played, 0],
        [driveOutcome.played, 0],
        [driveOutcome.played, 1],
        [driveOutcome.played, 1],
        [driveOutcome.played, 1],
        [driveOutcome.failed, 1],
    ]);
    assert.match(drive.errors[0], /^the WebAssembly module failed: RuntimeError: unreachable/);
    const play = finishDrive(drive, 'name = "kept"\n');
    assert.equal(play.rows.length, 5, 'the frames played before the trap');
    assert.deepEqual(play.violations, [{frame: 2, rule: breach}]);
    assert.match(play.summary, /^5 frames played, then the WebAssembly module failed/);
    assert.equal(play.sessionText, 'name = "kept"\n');
    assert.deepEqual(play.calls(3), [], 'the kept play still reads its frames');
});

test('a drive ends at 600 s: the next frame is refused with the reason, and every frame is kept', () => {
    const drive = startDrive(real, {});
    let outcome,
        played = 0;
    while ((outcome = driveFrame(drive, '')) === driveOutcome.played) played++;
    assert.equal(played, 600 * 60);
    assert.equal(outcome, driveOutcome.refused);
    assert.deepEqual(drive.errors, ['live input: a drive is at most 600 seconds long']);
    const play = finishDrive(drive, '');
    assert.equal(play.rows.length, 600 * 60);
    assert.match(play.summary, /^600\.00 s, 36000 frames/);
});

test('a module that cannot be used is refused with the reason, never thrown', () => {
    // A module with none of the exports the player needs.
    const empty = {compiled: new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]))};
    for (const result of [playSession(empty, {}), startDrive(empty, {})]) {
        assert.equal(result.ok, false);
        assert.match(result.errors[0], /^the WebAssembly module failed: /);
    }
});
