// What the settings panel shows and writes, under Node: the report read back beside each key,
// and key combinations captured and written as the plug-in reads them. The key names come from
// the module; the Linux vorthmere-sim --check-ini says what the plug-in makes of what is written.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {loadModule, pluginTables} from '../../tools/web/player.mjs';
import {readReport, keyWarnings, fileWarnings} from '../../tools/web/page/settings_report.mjs';
import {
    keyText,
    combinationCaption,
    startCapture,
    captureKeyDown,
    captureKeyUp,
} from '../../tools/web/page/key_capture.mjs';
import {virtualKeyOf} from '../../tools/web/page/key_codes.mjs';
import {padMap} from '../../tools/web/page/live_input.mjs';
import {
    panelRows,
    combinations,
    floatText,
    settingsDifferences,
} from '../../tools/web/page/settings_form.mjs';
import {linuxCheckIni, scratchFile} from './linux_sim.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const reports = path.join(root, 'tests/data/settings_reports');
const tables = pluginTables(await loadModule(fs.readFileSync(path.join(root, 'build/web/vorthmere.wasm'))));
const keys = tables.settingRows.map((row) => row.key);
const combination = ['enable_key1', 'enable_key2', 'disable_key1', 'disable_key2'];

test("the module hands over the plug-in's keys in their order, with their defaults", () => {
    const packaged = fs.readFileSync(path.join(root, 'packaging/Vorthmere.ini'), 'utf8');
    const inFile = [...packaged.matchAll(/^([a-z0-9_]+)\s*=/gm)].map((m) => m[1]);
    assert.deepEqual(keys, inFile);
    const report = readReport(linuxCheckIni(scratchFile('empty.ini', '')));
    for (const row of tables.settingRows) {
        const text = report.settings.get(row.key).value.split(' ')[0],
            shown = Number(text);
        if (row.kind === 'real') assert.equal(Math.fround(shown), Math.fround(row.fallback), row.key);
        else if (row.kind === 'button') assert.deepEqual([text, row.fallback], ['none', 0], row.key);
        else assert.equal(shown, row.fallback, row.key);
    }
});

test('every golden report is read back key by key, and each warning sits beside the keys it names', () => {
    // [report, {key: the warnings' starts beside it}, the starts of the warnings about the whole file]
    const rows = [
        [
            'empty_and_words',
            {enable_key1: ['enable_key1: the value is empty'], short_fov: ['short_fov: not a number']},
            [],
        ],
        ['key_names', {disable_key1: ['disable_key1: not a number or key name'], disable_key2: []}, []],
        [
            'misspelt_keys',
            {sensitivity_y: ['line 2: unknown key "sensitivty_y"'], sensitivity_x: []},
            ['line 3: unknown key "fov"', 'line 4: unknown key'],
        ],
        [
            'misspelt_section',
            {sensitivity_x: ['line 2: sensitivity_x is in section [Confg]']},
            ['there is no [Config] section', 'line 1: section [Confg]'],
        ],
        [
            'no_section',
            {long_fov: ['line 3: long_fov is before any section header']},
            ['there is no [Config] section'],
        ],
        [
            'repeated_and_indented',
            {
                short_fov: ['line 4: short_fov is given again', 'line 5: the line is indented'],
                long_fov: ['line 6: long_fov is given again'],
            },
            [],
        ],
        [
            'same_combinations',
            Object.fromEntries(
                combination.map((key) => [key, ['the enable and disable combinations are the same keys']]),
            ),
            [],
        ],
        [
            'skipped_and_cut',
            {enable_key1: []},
            ['line 2: not a section', 'line 3: not a section', 'line 4: longer', 'line 5: longer'],
        ],
        [
            'spaced_section',
            {enable_on_default: ['line 2: enable_on_default is in section [ Config ]']},
            ['there is no [Config] section', 'line 1: section [ Config ]'],
        ],
        [
            'text_after_numbers',
            {long_fov: ['long_fov = 30 # narrower'], default_fov: ['default_fov = 55.5x'], short_fov: []},
            [],
        ],
        [
            'unusable_values',
            {
                disable_key2: ['disable_key2 is 4294967295'],
                auto_center_time: ['auto_center_time is -5'],
                long_fov: ['long_fov is nan'],
            },
            [],
        ],
        ['utf16', {enable_key1: []}, ['the file is saved as UTF-16']],
    ];
    for (const [name, beside, whole] of rows) {
        const report = readReport(fs.readFileSync(path.join(reports, `${name}.report`), 'utf8'));
        assert.deepEqual([...report.settings.keys()], keys, name);
        for (const [key, starts] of Object.entries(beside)) {
            const shown = keyWarnings(report, key, combination);
            assert.deepEqual(shown.length, starts.length, `${name}: ${key} ${JSON.stringify(shown)}`);
            starts.forEach((start, i) =>
                assert.ok(shown[i].startsWith(start), `${name}: ${key}: ${shown[i]}`),
            );
        }
        const general = fileWarnings(report, keys, combination);
        assert.deepEqual(general.length, whole.length, `${name}: ${JSON.stringify(general)}`);
        whole.forEach((start, i) => assert.ok(general[i].startsWith(start), `${name}: ${general[i]}`));
    }
    const values = readReport(fs.readFileSync(path.join(reports, 'empty_and_words.report'), 'utf8')).settings;
    assert.deepEqual(values.get('short_fov'), {
        value: '45',
        origin: 'default',
        reason: 'not a number: "wide"',
    });
    assert.deepEqual(values.get('enable_key2'), {value: '90 (Z)', origin: 'default', reason: ''});
});

test('every key code is written as a name the plug-in reads back to that code, or as the code', () => {
    const names = tables.keyNames;
    for (let first = 1; first < 255; first += 4) {
        const codes = [first, first + 1, first + 2, first + 3].filter((c) => c < 255);
        const text = [
            '[Config]',
            ...codes.map((code, i) => `${combination[i]} = ${keyText(code, names)}`),
        ].join('\n');
        const report = readReport(linuxCheckIni(scratchFile('keys.ini', text)));
        codes.forEach((code, i) => {
            assert.equal(report.settings.get(combination[i]).origin, 'from the file', `code ${code}`);
            assert.equal(
                report.settings.get(combination[i]).value.split(' ')[0],
                String(code),
                `code ${code}: ${keyText(code, names)}`,
            );
        });
    }
    // A key with a short name is written by it; the digit keys have none.
    assert.deepEqual(
        [17, 90, 186, 48, 57, 96].map((code) => keyText(code, names)),
        ['Ctrl', 'Z', 'VK_OEM_1', '48', '57', 'Num0'],
    );
});

test('a combination is captured from the keys as pressed', () => {
    const names = tables.keyNames;
    // [what, events (+code down, -code up), the keys set (null: still capturing), or 'cancelled']
    const rows = [
        ['Ctrl, then K', ['+ControlLeft', '+KeyK'], ['Ctrl', 'K']],
        ['right Ctrl is Ctrl', ['+ControlRight', '+KeyG'], ['Ctrl', 'G']],
        ['order is kept', ['+KeyK', '+ShiftLeft'], ['K', 'Shift']],
        ['repeats of the first key do not count', ['+AltLeft', '+AltLeft', '+F5'], ['Alt', 'F5']],
        ['a digit key by its code', ['+ShiftLeft', '+Digit5'], ['Shift', '53']],
        ['one key pressed alone', ['+KeyP', '-KeyP'], ['P', 'P']],
        ['still held', ['+ControlLeft'], null],
        [
            'a key let go before a second is pressed is a key alone',
            ['+ControlLeft', '-ControlLeft', '+KeyK'],
            ['Ctrl', 'Ctrl'],
        ],
        ['a key with no code is ignored', ['+ControlLeft', '+Fn', '+KeyK'], ['Ctrl', 'K']],
        ['Esc cancels', ['+ControlLeft', '+Escape'], 'cancelled'],
        ['Esc first cancels', ['+Escape', '+KeyK'], 'cancelled'],
        ['a key up that was never down', ['-KeyQ', '+KeyW', '+KeyE'], ['W', 'E']],
    ];
    for (const [what, events, expected] of rows) {
        let capture = startCapture();
        for (const event of events) {
            const code = virtualKeyOf(event.slice(1));
            capture = event[0] === '+' ? captureKeyDown(capture, code) : captureKeyUp(capture, code);
        }
        const result = capture.result;
        if (expected === null) assert.equal(result, null, what);
        else if (expected === 'cancelled') assert.deepEqual(result, {cancelled: true}, what);
        else
            assert.deepEqual(
                result.keys.map((code) => keyText(code, names)),
                expected,
                what,
            );
    }
    assert.equal(combinationCaption(17, 75, names), 'Ctrl + K');
    assert.equal(combinationCaption(16, 53, names), 'Shift + 53 (the 5 key)');
    assert.equal(combinationCaption(80, 80, names), 'P');
});

test('the panel has a row for every key, its default as the file would hold it', () => {
    const rows = panelRows(tables.settingRows, tables.keyNames);
    assert.deepEqual(
        rows.map((row) => [row.key, row.control, row.defaultText]),
        [
            ['enable_key1', 'combination', 'Ctrl'],
            ['enable_key2', 'combination', 'Z'],
            ['disable_key1', 'combination', 'Ctrl'],
            ['disable_key2', 'combination', 'G'],
            ['enable_on_default', 'checkbox', '0'],
            ['sensitivity_x', 'slider', '7.2'],
            ['sensitivity_y', 'slider', '3.6'],
            ['disable_in_scope', 'checkbox', '0'],
            ['auto_center_time', 'number', '0'],
            ['default_fov', 'slider', '52.282005'],
            ['short_fov', 'slider', '45'],
            ['long_fov', 'slider', '35'],
            ['enable_pad1', 'button', 'none'],
            ['enable_pad2', 'button', 'none'],
            ['disable_pad1', 'button', 'none'],
            ['disable_pad2', 'button', 'none'],
        ],
    );
    assert.deepEqual(combinations(rows), {
        enable: ['enable_key1', 'enable_key2'],
        disable: ['disable_key1', 'disable_key2'],
        'enable-pad': ['enable_pad1', 'enable_pad2'],
        'disable-pad': ['disable_pad1', 'disable_pad2'],
    });
    // Every default written out reads as the default itself.
    const written = ['[Config]', ...rows.map((row) => `${row.key} = ${row.defaultText}`)].join('\n');
    const fromFile = readReport(linuxCheckIni(scratchFile('defaults.ini', written))).settings;
    const absent = readReport(linuxCheckIni(scratchFile('absent.ini', '[Config]\n'))).settings;
    for (const row of rows) {
        assert.equal(fromFile.get(row.key).value, absent.get(row.key).value, row.key);
        assert.equal(fromFile.get(row.key).origin, 'from the file', row.key);
    }
    // A key the page has no row for still gets one.
    assert.deepEqual(
        panelRows([{key: 'enable_pad9', kind: 'integer', fallback: 3, reloaded: true}], tables.keyNames)[0]
            .control,
        'text',
    );
});

test('floats are written in the fewest digits that read back as the same float', () => {
    const rows = [
        [7.2, '7.2'],
        [52.282005, '52.282005'],
        [0.1, '0.1'],
        [16777217, '16777216'],
        [1 / 3, '0.33333334'],
        [1e30, '1e+30'],
        [-0.5, '-0.5'],
        [45, '45'],
    ];
    for (const [value, text] of rows) assert.equal(floatText(value), text, String(value));
});

test('the settings that differ between two plays, as their reports show them', () => {
    const report = (lines) => readReport(`Settings: /Vorthmere.ini\n${lines}No warnings.\n`);
    const a = report(
        '  enable_key2        90 (Z)                   default\n  sensitivity_x      7.2                      default\n  long_fov           35                       default\n',
    );
    const b = report(
        '  enable_key2        75 (K)                   from the file\n  sensitivity_x      7.2                      from the file\n  long_fov           30                       from the file\n',
    );
    assert.deepEqual(settingsDifferences(a, b), [
        {key: 'enable_key2', a: '90 (Z)', b: '75 (K)'},
        {key: 'long_fov', a: '35', b: '30'},
    ]);
    assert.deepEqual(settingsDifferences(a, a), []);
});

test("every button the panel lists, or a controller's capture writes, reads back in the plug-in as its input", () => {
    const names = tables.buttonNames;
    const pads = ['enable_pad1', 'enable_pad2', 'disable_pad1', 'disable_pad2'];
    for (let first = 0; first < names.length; first += 4) {
        const some = names.slice(first, first + 4);
        const text = ['[Config]', ...some.map((b, i) => `${pads[i]} = ${b.name}`)].join('\n');
        const report = readReport(linuxCheckIni(scratchFile('buttons.ini', text)));
        some.forEach((b, i) => {
            const outcome = report.settings.get(pads[i]);
            assert.equal(outcome.origin, 'from the file', b.name);
            assert.ok(outcome.value.endsWith(`(${b.input})`), `${b.name}: ${outcome.value}`);
        });
    }
    // The names a capture writes, the controller's front-end buttons, are all in the plug-in's list.
    for (const name of Object.values(padMap.frontEnd))
        assert.ok(
            names.some((b) => b.name === name),
            `${name} is a button the plug-in reads`,
        );
});
