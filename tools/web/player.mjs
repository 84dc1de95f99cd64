// Plays sessions through the WebAssembly module: the one interface the page and the Node command
// have to it. Each play runs in a fresh instance, as each vorthmere-sim run is a fresh process.
// What the module's outputs are called, its flags, a live frame's statuses and the CSV's header
// come from the module itself (vorthmere_interface), never from a copy here.
import {scriptHostImports} from './script_host.mjs';
import {memoryWasi} from './wasi_memory.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export async function loadModule(wasmBytes) {
    return {compiled: await WebAssembly.compile(wasmBytes)};
}

// The module as the page holds it: gzip, then base64, in <script id="vorthmere-module">.
export async function embeddedModuleBytes(document) {
    const text = document.getElementById('vorthmere-module').textContent.trim();
    const binary = atob(text);
    const packed = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) packed[i] = binary.charCodeAt(i); // Uint8Array.from is 8x slower
    const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

function textAt(x, pointer, size) {
    return decoder.decode(new Uint8Array(x.memory.buffer, pointer, size));
}

// The CSV's columns by name, from its header.
function csvColumns(header) {
    return Object.fromEntries(header.split(',').map((name, i) => [name, i]));
}

// A CSV row's fields. Only the last (the events) is ever quoted, and holds no quote of its own.
export function csvFields(row) {
    const quoted = row.indexOf(',"');
    const plain = (quoted < 0 ? row : row.slice(0, quoted)).split(',');
    return quoted < 0 ? plain : [...plain, row.slice(quoted + 2, -1)];
}

// What the module says of itself: {output (kind numbers by name), playFlags, frameStatus,
// csvHeader, columns, keyNames ([{name, code}], the plug-in's key names), buttonNames ([{name,
// input}], the controller's buttons by the game's input names), settingRows ([{key, kind ('key',
// 'button', 'integer' or 'real'), fallback, reloaded}], in the order the plug-in reads them)}.
function interfaceOf(x) {
    const described = JSON.parse(textAt(x, x.vorthmere_interface(), x.vorthmere_interface_size()));
    return {
        output: Object.fromEntries(described.outputs.map((name, kind) => [name, kind])),
        playFlags: described.playFlags,
        frameStatus: described.frameStatus,
        csvHeader: described.csvHeader,
        columns: csvColumns(described.csvHeader),
        keyNames: described.keyNames.map(([name, code]) => ({name, code})),
        buttonNames: described.buttonNames.map(([name, input]) => ({name, input})),
        settingRows: described.settingRows.map((row) => ({
            key: row.key,
            kind: row.kind,
            fallback: row.default,
            reloaded: row.reloaded,
        })),
    };
}

// The plug-in's own tables: {keyNames, buttonNames, settingRows} as interfaceOf describes them;
// throws the module's failure as the page says it.
export function pluginTables(module) {
    try {
        const {keyNames, buttonNames, settingRows} = startInstance(module, memoryWasi()).described;
        return {keyNames, buttonNames, settingRows};
    } catch (error) {
        throw new Error(moduleFailure(error));
    }
}

// A fresh instance on a WASI system ({imports, start(instance), readFile(name)}): {x (its
// exports), described (interfaceOf)}.
export function startInstance(module, system) {
    const script = scriptHostImports();
    const instance = new WebAssembly.Instance(module.compiled, {
        wasi_snapshot_preview1: system.imports,
        vorthmere: script.imports,
    });
    system.start(instance);
    script.attach(instance);
    const x = instance.exports;
    return {x, described: interfaceOf(x)};
}

function outputText(instance, name) {
    const x = instance.x,
        kind = instance.described.output[name];
    return textAt(x, x.vorthmere_output(kind), x.vorthmere_output_size(kind));
}

function putText(x, text) {
    const data = encoder.encode(text ?? '');
    const pointer = x.vorthmere_alloc(data.length);
    new Uint8Array(x.memory.buffer, pointer, data.length).set(data);
    return [pointer, data.length];
}

function builtinSessionText(x) {
    return textAt(x, x.vorthmere_builtin_session(), x.vorthmere_builtin_session_size());
}

// A failure of the module itself (a trap, an instance that cannot be made), as the page says it.
function moduleFailure(error) {
    return `the WebAssembly module failed: ${error instanceof Error ? `${error.name}: ${error.message}` : error}`;
}

// Plays in the instance; what vorthmere-sim prints and writes, and its exit status before any
// file is written.
// session and ini are texts, or undefined; name is what the session's messages call it.
export function runPlay(instance, {session, name = 'session.toml', ini, quiet = true, trace = true}) {
    const x = instance.x,
        flags = instance.described.playFlags;
    const [sessionPointer, sessionSize] = putText(x, session);
    const [namePointer, nameSize] = putText(x, name);
    const [iniPointer, iniSize] = putText(x, ini);
    const status = x.vorthmere_play(
        sessionPointer,
        sessionSize,
        session !== undefined ? 1 : 0,
        namePointer,
        nameSize,
        iniPointer,
        iniSize,
        ini !== undefined ? 1 : 0,
        (quiet ? flags.quiet : 0) | (trace ? flags.traced : 0),
    );
    for (const pointer of [sessionPointer, namePointer, iniPointer]) x.vorthmere_free(pointer);
    const run = {status};
    for (const kind of ['standardOutput', 'standardError', 'csv', 'frames', 'report', 'events', 'violations'])
        run[kind] = outputText(instance, kind);
    return run;
}

function lines(text) {
    const all = text.split('\n');
    if (all[all.length - 1] === '') all.pop();
    return all;
}

// A frame's state: its CSV row, read by column name, and the world line the module wrote for it.
function frameState(row, world, columns) {
    const fields = csvFields(row);
    const number = (name) => Number(fields[columns[name]]);
    const handed = fields[columns.distance_handed];
    return {
        frame: number('frame'),
        seconds: number('time_s'),
        on: fields[columns.mode] === 'on',
        scope: world.scope,
        aiming: world.aiming,
        cam: {
            x: number('x'),
            y: number('y'),
            z: number('z'),
            pitch: number('pitch'),
            roll: number('roll'),
            heading: number('heading'),
            fov: number('fov'),
        },
        game: {
            x: world.game[0],
            y: world.game[1],
            z: world.game[2],
            pitch: world.gameRotation[0],
            heading: world.gameRotation[2],
            distance: world.gameDistance,
        },
        distanceHanded: handed === '' ? null : Number(handed),
        character: {
            x: world.character[0],
            y: world.character[1],
            z: world.character[2],
            heading: world.characterHeading,
        },
        carried: world.carried,
        slope: world.slope,
        target: {x: world.target[0], y: world.target[1], z: world.target[2]},
        locked: world.locked,
    };
}

// The events a row names (its last column), as the marks a drive keeps.
function rowEvents(row, columns) {
    const fields = csvFields(row),
        labels = fields[columns.event] ?? '';
    return labels === '' ? [] : [{frame: Number(fields[columns.frame]), label: labels, noted: false}];
}

// Frame n's native calls, read from the instance only when asked for: the whole trace is large.
function frameCalls(instance, n) {
    const x = instance.x;
    const start = x.vorthmere_frame_calls_start(n);
    const end = x.vorthmere_frame_calls_end(n);
    if (end <= start) return [];
    const trace = instance.described.output.trace;
    return lines(textAt(x, x.vorthmere_output(trace) + start, end - start));
}

function eventMarks(text) {
    return lines(text).map((line) => {
        const [frame, noted, label] = line.split('\t');
        return {frame: Number(frame), label, noted: noted === 'noted'};
    });
}

// The rule breaches, as the simulator states them: {frame, rule}.
function breaches(text) {
    return lines(text).map((line) => {
        const tab = line.indexOf('\t');
        return {frame: Number(line.slice(0, tab)), rule: line.slice(tab + 1)};
    });
}

// A Play from what a finished run left in the instance; frames are the states of its rows, read
// from the run's world lines unless given. given: {ini (the settings file given, or null for the
// session's [settings]), clock (the time its log was written at)}, for playing it again.
function finishedPlay(instance, system, run, sessionText, frames, given = {}) {
    const all = lines(run.csv);
    const rows = all.slice(1);
    const columns = instance.described.columns;
    const worlds = frames ? null : lines(run.frames).map((line) => JSON.parse(line));
    return {
        ok: true,
        errors: lines(run.standardError),
        summary: lines(run.standardOutput)[0],
        violations: breaches(run.violations),
        exitStatus: run.status,
        header: all[0],
        rows,
        frames: frames ?? rows.map((row, n) => frameState(row, worlds[n], columns)),
        events: eventMarks(run.events),
        report: run.report,
        log: system.readFile('Vorthmere.log') ?? '',
        sessionText,
        iniText: system.readFile('Vorthmere.ini'),
        iniGiven: given.ini ?? null,
        clock: given.clock ?? null,
        calls: (n) => frameCalls(instance, n),
    };
}

// Plays a session (TOML text, or undefined for the built-in one) with a settings file (text, or
// undefined for the session's own [settings]); a Play as the page uses it. A session that cannot
// be used, or a module that fails, gives {ok: false, errors}. The play's clock stands still at
// `clock` (ms since 1970; now by default), so that the same texts and clock give the same log.
export function playSession(module, {session, ini, clock = Date.now()} = {}) {
    const refused = (errors) => ({
        ok: false,
        errors,
        exitStatus: 2,
        sessionText: session ?? '',
        iniText: ini ?? null,
    });
    try {
        const system = memoryWasi(new Map(), () => clock);
        const instance = startInstance(module, system);
        const run = runPlay(instance, {session, ini, quiet: true});
        if (run.status === 2) return refused(lines(run.standardError));
        const given = {ini, clock};
        return finishedPlay(
            instance,
            system,
            run,
            session ?? builtinSessionText(instance.x),
            undefined,
            given,
        );
    } catch (error) {
        return refused([moduleFailure(error)]);
    }
}

// A live drive in a fresh instance, with the scene and settings of a session (its events left
// out): {ok, errors, sceneText, iniText, sessionText, header, rows, frames, events, violations,
// calls}. driveFrame plays each next frame; finishDrive turns it into a Play.
export function startDrive(module, {session, ini} = {}) {
    let instance, system, status;
    try {
        system = memoryWasi();
        instance = startInstance(module, system);
        const x = instance.x;
        const [sessionPointer, sessionSize] = putText(x, session);
        const [iniPointer, iniSize] = putText(x, ini);
        const given = (text) => (text !== undefined ? 1 : 0);
        status = x.vorthmere_live_start(
            sessionPointer,
            sessionSize,
            given(session),
            iniPointer,
            iniSize,
            given(ini),
            1,
        );
        for (const pointer of [sessionPointer, iniPointer]) x.vorthmere_free(pointer);
    } catch (error) {
        return {ok: false, errors: [moduleFailure(error)]};
    }
    const errors = lines(outputText(instance, 'standardError'));
    return {
        instance,
        system,
        ok: status === 0,
        errors: status === 1 && errors.length === 0 ? ['the plug-in did not start'] : errors,
        failure: null,
        sceneText: outputText(instance, 'scene'),
        iniText: system.readFile('Vorthmere.ini'),
        sessionText: session ?? builtinSessionText(instance.x),
        header: instance.described.csvHeader,
        rows: [],
        frames: [],
        events: [],
        violations: [],
        calls: (n) => frameCalls(instance, n),
    };
}

// What driveFrame tells: the frame was played, the script entry returned, the frame was refused
// (its reasons in errors), or the module failed (a trap; failure says what happened, and the
// instance is never called again).
export const driveOutcome = {
    played: 'played',
    scriptEnded: 'scriptEnded',
    refused: 'refused',
    failed: 'failed',
};

// Plays the drive's next frame with its events (session text, or ''). Its row, state and events
// are added to the drive, and any rule it broke to drive.violations at once.
export function driveFrame(drive, eventsText) {
    const instance = drive.instance,
        x = instance.x;
    let status;
    try {
        const [pointer, size] = putText(x, eventsText);
        status = x.vorthmere_live_frame(pointer, size);
        x.vorthmere_free(pointer);
    } catch (error) {
        drive.failure = moduleFailure(error);
        drive.errors = [drive.failure];
        return driveOutcome.failed;
    }
    drive.violations.push(...breaches(outputText(instance, 'violations')));
    const statuses = instance.described.frameStatus;
    if (status !== statuses.played) {
        const errors = lines(outputText(instance, 'standardError'));
        drive.errors = status === statuses.scriptEnded ? ['the script entry returned'] : errors;
        return status === statuses.scriptEnded ? driveOutcome.scriptEnded : driveOutcome.refused;
    }
    const row = lines(outputText(instance, 'csv'))[0];
    const columns = instance.described.columns;
    drive.rows.push(row);
    drive.frames.push(frameState(row, JSON.parse(outputText(instance, 'frames')), columns));
    drive.events.push(...rowEvents(row, columns));
    return driveOutcome.played;
}

// The settings report and the log as the drive has left them so far.
export function driveReport(drive) {
    return outputText(drive.instance, 'report');
}
export function driveLog(drive) {
    return drive.system.readFile('Vorthmere.log') ?? '';
}

// Ends the drive: the end checks run, and it becomes a Play like any other. A drive whose module
// failed is not called again: its Play is what was handed over before the failure.
export function finishDrive(drive, sessionText) {
    if (drive.failure) return failedDrivePlay(drive, sessionText);
    const instance = drive.instance;
    const run = {status: instance.x.vorthmere_live_finish()};
    for (const kind of ['standardOutput', 'standardError', 'csv', 'report', 'events', 'violations'])
        run[kind] = outputText(instance, kind);
    return finishedPlay(instance, drive.system, run, sessionText, drive.frames);
}

function failedDrivePlay(drive, sessionText) {
    return {
        ok: true,
        errors: drive.errors,
        summary: `${drive.frames.length} frames played, then ${drive.failure}`,
        violations: drive.violations,
        exitStatus: 2,
        header: drive.header,
        rows: drive.rows,
        frames: drive.frames,
        events: drive.events,
        report: driveReport(drive),
        log: driveLog(drive),
        sessionText,
        iniText: drive.system.readFile('Vorthmere.ini'),
        calls: drive.calls,
    };
}
